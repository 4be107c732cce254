// The save package's loader: the input is a record file, its kept version and (when present) the key,
// separated by NUL bytes. Whatever they hold, a load reports one of its outcomes, and a record it accepts
// saves and loads back the same.

#include "FuzzInput.h"

#include "platform/core/Paths.h"
#include "platform/storage/SavePackage.h"

#include <cstdlib>

namespace {

// One field of every kind a saved record may have.
struct Everything {
    std::int32_t level = 1;
    bool seen = false;
    float ratio = 0.5f;
    std::string name = "cow";
    std::vector<std::int32_t> items;
    std::optional<std::vector<std::int32_t>> unlocked;

    bool operator==(const Everything&) const = default;
    static constexpr auto Describe() {
        return moo::DescribeRecord<Everything>("Everything", MOO_FIELD(Everything, level), MOO_FIELD(Everything, seen),
                                               MOO_FIELD(Everything, ratio), MOO_FIELD(Everything, name),
                                               MOO_FIELD(Everything, items), MOO_FIELD(Everything, unlocked));
    }
};

std::optional<Everything> Load(const std::filesystem::path& file, bool encrypted) {
    std::optional<Everything> loaded;
    int calls = 0;
    moo::SavePackage::Load<Everything>(
        file,
        [&](std::optional<Everything> record, moo::ESaveOutcome outcome, const std::string& message) {
            ++calls;
            if ((outcome == moo::ESaveOutcome::Success) != record.has_value()) std::abort();
            if (outcome == moo::ESaveOutcome::Error && message.empty()) std::abort();
            loaded = std::move(record);
        },
        encrypted);
    if (calls != 1) std::abort();
    return loaded;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    moo::fuzz::Quiet();
    moo::Paths::SetDataFolder(moo::fuzz::Scratch());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace fs = std::filesystem;
    const fs::path& folder = moo::fuzz::Scratch();
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) fs::remove_all(entry.path(), ec);

    const std::vector<std::string_view> parts = moo::fuzz::Parts(data, size, 3);
    const fs::path file = folder / "wtt.json";
    moo::fuzz::Put(file, parts[0]);
    if (parts.size() > 1) moo::fuzz::Put(moo::SavePackage::BackupPath(file), parts[1]);
    const bool encrypted = parts.size() > 2;
    if (encrypted) moo::fuzz::Put(moo::SavePackage::KeyFile(), parts[2]);

    const std::optional<Everything> loaded = Load(file, encrypted);
    if (!loaded) return 0;
    bool saved = false;
    moo::SavePackage::Save(
        *loaded, file,
        [&saved](moo::ESaveOutcome outcome, const std::string&) { saved = outcome == moo::ESaveOutcome::Success; },
        encrypted);
    if (saved && Load(file, encrypted) != loaded) std::abort();
    return 0;
}
