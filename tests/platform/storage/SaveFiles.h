/*
 * Turns the package's handlers into return values: LoadPurse and SavePurse pass a handler that
 * fills a local and then return that local, which relies on the handler running before the call
 * returns. ReadBytes and WriteBytes go round the package, so tests can damage files and compare
 * them byte for byte.
 */
#pragma once
// A small record and the calls that save and load it through the save package, shared by the storage tests.

#include "TempDataFolder.h"

#include "platform/storage/SavePackage.h"

#include <gtest/gtest.h>

#include "support/FullDisk.h"

#include <fstream>
#include <iterator>

namespace moo::test {

namespace fs = std::filesystem;

struct Purse {
    std::int32_t freeCurrency = 0;
    std::int32_t premiumCurrency = 0;
    std::int32_t extraLives = 3;
    // Absent is not the same as empty: an absent list is written as null.
    std::optional<std::vector<std::int32_t>> unlocked;

    bool operator==(const Purse&) const = default;
    static constexpr auto Describe() {
        return DescribeRecord<Purse>("Purse", MOO_FIELD(Purse, freeCurrency), MOO_FIELD(Purse, premiumCurrency),
                                     MOO_FIELD(Purse, extraLives), MOO_FIELD(Purse, unlocked));
    }
};

struct LoadResult {
    // LoadPurse only counts the handler's runs; a test that cares checks for exactly one.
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
    // Stays NoData if the handler does not run.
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

inline std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    // A file that cannot be opened reads as an empty string, with no error.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const fs::path& file, const std::string& bytes) {
    // Replaces the whole content; a link is followed, so the target is written.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace moo::test
