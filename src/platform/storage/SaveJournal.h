#pragma once
// Saves that must reach the disk together (the records of a purchase or of a level's end, the settings a
// purchase changed): the whole set goes first into one journal file beside the records, sealed, flushed and
// renamed into place; then each part is written to its own file, and the journal is removed. A crash leaves
// either no journal (the set is all on disk, or none of it) or the whole journal, which is written out again
// before anything is read at the next start. A journal that could not be written out (a full disk) holds
// back every later write of the folder until it is, so that nothing older ever lands over something newer.

#include "platform/storage/SaveThread.h"
#include "platform/storage/SettingsChanges.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace moo {

class SaveJournal {
public:
    struct Record {
        std::filesystem::path path;
        nlohmann::json doc;
        bool encrypted = true;
    };
    struct Set {
        /// All in one folder, the data folder.
        std::vector<Record> records;
        std::optional<SettingsChanges> settings;
        std::filesystem::path settingsFile;
    };

    static std::filesystem::path File(const std::filesystem::path& folder);
    /// On the save thread: writes the set through the journal. On failure the settings' changes go back to
    /// the stored settings, for their next save.
    static SaveThread::Result Commit(Set set);
    /// Writes out a journal left in folder. True when none is left (one that is damaged is moved aside);
    /// false with the reason when it is still there.
    static bool Settle(const std::filesystem::path& folder, std::string& error);
    /// Settle before a read of the folder, once the save thread has no write going; the failure is logged.
    static void Recover(const std::filesystem::path& folder);

private:
    using SettingsWriter = std::function<bool(std::string& error)>;
    /// Writes each part of the set to its own file, the settings last.
    static bool WriteOut(const Set& set, const std::filesystem::path& keyFile, const SettingsWriter& writeSettings,
                         std::string& error);
};

}  // namespace moo
