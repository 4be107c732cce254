#pragma once
// A small record and the calls that save and load it through the save package, shared by the storage tests.

#include "TempDataFolder.h"

#include "platform/storage/SavePackage.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <fstream>
#include <iterator>

namespace moo::test {

namespace fs = std::filesystem;

struct Purse {
    std::int32_t freeCurrency = 0;
    std::int32_t premiumCurrency = 0;
    std::int32_t extraLives = 3;
    std::optional<std::vector<std::int32_t>> unlocked;

    bool operator==(const Purse&) const = default;
    static constexpr auto Describe() {
        return DescribeRecord<Purse>("Purse", MOO_FIELD(Purse, freeCurrency), MOO_FIELD(Purse, premiumCurrency),
                                     MOO_FIELD(Purse, extraLives), MOO_FIELD(Purse, unlocked));
    }
};

struct LoadResult {
    int calls = 0;
    std::optional<Purse> record;
    ESaveOutcome outcome = ESaveOutcome::Success;
    std::string message;
};

inline LoadResult LoadPurse(const fs::path& path, bool encrypted = true) {
    LoadResult result;
    SavePackage::Load<Purse>(
        path,
        [&result](std::optional<Purse> record, ESaveOutcome outcome, const std::string& message) {
            ++result.calls;
            result.record = std::move(record);
            result.outcome = outcome;
            result.message = message;
        },
        encrypted);
    return result;
}

inline ESaveOutcome SavePurse(const Purse& purse, const fs::path& path, bool encrypted = true,
                              std::string* message = nullptr) {
    ESaveOutcome result = ESaveOutcome::NoData;
    int calls = 0;
    SavePackage::Save(
        purse, path,
        [&](ESaveOutcome outcome, const std::string& text) {
            ++calls;
            result = outcome;
            if (message) *message = text;
        },
        encrypted);
    EXPECT_EQ(calls, 1) << "the save handler runs exactly once";
    return result;
}

/// A file size limit stands in for a full disk while it lives: writes fail part-way.
class FullDisk {
public:
    FullDisk() {
        previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &previous);
        rlimit small = previous;
        small.rlim_cur = 16;
        setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FullDisk() {
        setrlimit(RLIMIT_FSIZE, &previous);
        std::signal(SIGXFSZ, previousHandler);
    }

private:
    rlimit previous{};
    void (*previousHandler)(int) = nullptr;
};

inline std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace moo::test
