#pragma once
// Loads and saves save records as JSON files. With encryption on, the file is sealed with authenticated
// encryption under a random per-install key kept in the data folder (SaveKey), its file name inside, so
// damage, tampering and a record of another kind are detected, never silently read. Files are replaced
// whole with their last good version kept beside them (KeptFile), and a damaged record is moved aside before
// anything is written over it. A record or key that cannot be read at all is no damage: saving stops for the
// session (SaveStatus) and nothing is written over it. Save completes before it returns; SaveInBackground
// leaves the disk to the save thread (SaveThread), or joins the commit of a SaveTogether scope; a Load waits
// for the writes of its file asked for before it, so that it reads what was saved last. A record of the first
// format is written anew in the present one when it is loaded.

#include "platform/storage/RecordJson.h"
#include "platform/storage/SaveRecord.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace moo {

enum class ESaveOutcome { Success = 0, Error = 1, NoData = 2 };

class SavePackage {
public:
    template <SaveRecord T>
    using LoadHandler = std::function<void(std::optional<T> record, ESaveOutcome outcome, const std::string& message)>;
    using SaveHandler = std::function<void(ESaveOutcome outcome, const std::string& message)>;

    /// Reads a T from path and calls onLoaded once: the record on success; none with the reason, naming the
    /// file, on error; none on no data (neither the file nor its kept version exists).
    template <SaveRecord T>
    static void Load(const std::filesystem::path& path, const LoadHandler<T>& onLoaded, bool encrypted) {
        T record{};
        std::string message;
        const ESaveOutcome outcome = LoadDocument(
            path, encrypted,
            [&record](const nlohmann::json& doc, std::string& error) {
                T candidate{};
                if (!RecordJson::FromJson(doc, candidate, error)) return false;
                record = std::move(candidate);
                return true;
            },
            message);
        if (!onLoaded) return;
        if (outcome == ESaveOutcome::Success) {
            onLoaded(std::optional<T>(std::move(record)), outcome, message);
        } else {
            onLoaded(std::nullopt, outcome, message);
        }
    }

    /// Writes every field of record to path and calls onSaved once with the outcome.
    template <SaveRecord T>
    static void Save(const T& record, const std::filesystem::path& path, const SaveHandler& onSaved, bool encrypted) {
        std::string message;
        const ESaveOutcome outcome = SaveDocument(RecordJson::ToJson(record), path, encrypted, KeyFile(), message);
        if (onSaved) onSaved(outcome, message);
    }

    /// Like Save, with the writing done on the save thread: the record is taken as it is now, and onSaved
    /// runs on the game thread once the file is written (SaveThread::Update or Flush). A newer save of the
    /// same path that comes before the writing starts takes its place; both handlers get its outcome.
    template <SaveRecord T>
    static void SaveInBackground(const T& record, const std::filesystem::path& path, const SaveHandler& onSaved,
                                 bool encrypted) {
        QueueDocument(RecordJson::ToJson(record), path, onSaved, encrypted);
    }

    /// Where the previous good version of a save file is kept.
    static std::filesystem::path BackupPath(const std::filesystem::path& path);
    /// The per-install key: a file in the data folder, readable by the user only, made on first use.
    static std::filesystem::path KeyFile();

private:
    friend class SaveJournal;
    friend class SaveTogether;
    using Decoder = std::function<bool(const nlohmann::json& doc, std::string& error)>;

    static ESaveOutcome LoadDocument(const std::filesystem::path& path, bool encrypted, const Decoder& decode,
                                     std::string& message);
    /// Writes a journal left behind first, then the record.
    static ESaveOutcome SaveDocument(const nlohmann::json& doc, const std::filesystem::path& path, bool encrypted,
                                     const std::filesystem::path& keyFile, std::string& message);
    /// The record alone: sealed and put in place of the file, the outcome told to SaveStatus.
    static ESaveOutcome WriteDocument(const nlohmann::json& doc, const std::filesystem::path& path, bool encrypted,
                                      const std::filesystem::path& keyFile, std::string& message);
    static void QueueDocument(nlohmann::json doc, const std::filesystem::path& path, const SaveHandler& onSaved,
                              bool encrypted);
};

}  // namespace moo
