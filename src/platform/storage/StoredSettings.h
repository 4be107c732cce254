#pragma once
// The key-value store of small settings (ints, floats, strings), kept in an SQLite file in the data folder.
// Written values are readable at once from memory; Save() hands them to the save thread (SaveThread), which
// writes them to the file, so that a frame never waits for the disk. The app also saves when it pauses or
// quits, and waits for the writes before it ends. A damaged file is moved aside and a fresh one is started.

#include "platform/storage/SaveThread.h"
#include "platform/storage/SettingsChanges.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace moo {

class StoredSettings {
public:
    /// A value of another type than asked for reads as the default too.
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    /// Has every change since the last save written to the file, on the save thread; changes that fail to
    /// get there (logged) go with the next save.
    static void Save();

    /// Uses this file from now on (saving to the previous one first). Without a call, the store opens
    /// "settings.db" in the data folder on first use.
    static void Open(const std::filesystem::path& file);
    /// Saves, waits for the save thread's writes and closes; the next use opens the default file again.
    static void Close();
    /// The file in use (empty while closed).
    static std::filesystem::path File();

private:
    // For saves that reach the disk together with save records (SaveTogether, SaveJournal).
    friend class SaveTogether;
    friend class SaveJournal;
    /// Every change not yet in the file, taken away for a commit; none when there is none (or no store).
    static std::optional<SettingsChanges> TakeChanges();
    /// On the save thread: writes changes taken; on failure they stay for the next save.
    static SaveThread::Result WriteTaken(SettingsChanges changes);
    /// Changes taken that a commit could not write go with the next save.
    static void GiveBack(SettingsChanges changes);
    /// Writes changes into file, through the store when it has that file open; the SQLite result code.
    static int WriteInto(const std::filesystem::path& file, const SettingsChanges& changes);
};

}  // namespace moo
