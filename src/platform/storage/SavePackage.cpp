/*
 * Turns a record's JSON document into a file and back, sealing it when encryption is asked for. A
 * load waits for queued writes of the file and recovers a journal, then KeptFile picks a version
 * while ReadDocument unseals, parses and decodes what it is given. A save settles the journal,
 * then checks SaveStatus, loads the key, seals the text and replaces the file; a queued save does
 * this on the save thread or is handed to an open SaveTogether scope. Loads and saves are linked
 * through SaveStatus: a load that meets an unreadable or foreign file makes later writes into that
 * folder fail.
 */
#include "platform/storage/SavePackage.h"

#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/storage/DurableFile.h"
#include "platform/storage/KeptFile.h"
#include "platform/storage/SaveJournal.h"
#include "platform/storage/SaveKey.h"
#include "platform/storage/SaveStatus.h"
#include "platform/storage/SaveThread.h"
#include "platform/storage/SaveTogether.h"

#include <memory>
#include <string_view>

namespace moo {
namespace fs = std::filesystem;
namespace {

constexpr const char* KeyFileName = "save.key";
using EState = KeptFile::EState;

// The record's name sealed inside it: its file name, the same for its kept version.
std::string RecordName(const fs::path& path) {
    std::string name = path.filename().string();
    constexpr std::string_view Kept = ".bak";
    // "wtt.json.bak" (12 characters) is cut by 4 to "wtt.json"; a name without the ending stays
    // whole.
    if (name.ends_with(Kept)) name.resize(name.size() - Kept.size());
    return name;
}

// Unseals and parses one version of a save; decode then reads the record's fields from it.
EState ReadDocument(std::string_view bytes, const fs::path& path, const SaveKey* key, const std::string& keyError,
                    const std::function<bool(const nlohmann::json&, std::string&)>& decode, std::string& error,
                    bool& legacy) {
    std::string text;
    legacy = false;
    // Without a key a sealed file is Foreign, not Damaged: parsed as JSON its bytes would fail,
    // and an intact save would pass for a broken one.
    if (key == nullptr && SaveKey::IsSealed(bytes)) {
        error = keyError;
        return EState::Foreign;
    }
    if (key != nullptr) {
        const EState opened = key->Open(bytes, RecordName(path), text, error, legacy);
        if (opened != EState::Good) return opened;
    } else {
        text = bytes;
    }
    // With exceptions turned off, a parse failure comes back as a discarded value instead of a
    // throw.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        error = "it is not valid JSON";
        return EState::Damaged;
    }
    // Text that parses but does not fit the record counts as damage as well.
    return decode(doc, error) ? EState::Good : EState::Damaged;
}

ESaveProblem ProblemOf(const std::string& message) {
    // The kind is told from the message text alone, so callers must pass on the wording of the
    // failed write, not a summary of it.
    return DurableFile::IsNoSpace(message) ? ESaveProblem::NoSpace : ESaveProblem::WriteFailed;
}

}  // namespace

fs::path SavePackage::BackupPath(const fs::path& path) { return KeptFile::BackupPath(path); }

fs::path SavePackage::KeyFile() { return Paths::DataFolder() / KeyFileName; }

ESaveOutcome SavePackage::LoadDocument(const fs::path& path, bool encrypted, const Decoder& decode,
                                       std::string& message) {
    // Must come before any read: a write of this file still queued or running would be missed, and
    // the load would give back the older record.
    SaveThread::Instance().Settle(path);
    const fs::path keyFile = KeyFile();
    // Done before the key and the record are read, so that writes left in a journal can reach
    // their files first.
    SaveJournal::Recover(keyFile.parent_path());
    std::string keyError;
    std::unique_ptr<SaveKey> key;
    if (encrypted) {
        key = SaveKey::Load(keyFile, keyError);
        if (key == nullptr) keyError = "no save key can be used: " + keyError;
    }
    if (encrypted && key == nullptr) {
        // Nothing to open it with: that is no damage of the record's, whatever is in the way.
        std::string bytes;
        std::string ignored;
        // Only Missing counts as absent: a file that is there but cannot be read gives Error, not
        // NoData, which would look like a first start. The kept version is looked for only when
        // the file itself is missing.
        const bool there = DurableFile::Read(path, bytes, ignored) != DurableFile::ERead::Missing ||
                           DurableFile::Read(BackupPath(path), bytes, ignored) != DurableFile::ERead::Missing;
        if (!there) return ESaveOutcome::NoData;
        message = "save file " + path.string() + " cannot be read: " + keyError;
        return ESaveOutcome::Error;
    }
    bool legacy = false;
    nlohmann::json loaded;
    // Whichever version is read, ReadDocument gets the record's own path, so the name inside the
    // seal is checked against the same file name. It also resets legacy on each call, so the flag
    // speaks of the version read last.
    const KeptFile::Version version = KeptFile::Read(path, [&](std::string_view bytes, std::string& error) {
        return ReadDocument(
            bytes, path, key.get(), keyError,
            [&](const nlohmann::json& doc, std::string& why) {
                if (!decode(doc, why)) return false;
                // Set only once decode has accepted the document, so that a rewrite of the first
                // format writes what the caller received and never a refused version.
                loaded = doc;
                return true;
            },
            error, legacy);
    });
    switch (version.state) {
        case EState::Good:
            if (legacy) {
                // The first format had no record name inside; it is written in the present one at once.
                std::string rewriteError;
                // A failure here is only logged: the record has been decoded already, so the load
                // still reports Success.
                if (SaveDocument(loaded, path, encrypted, keyFile, rewriteError) == ESaveOutcome::Success)
                    Log::Info("save file {} is written anew in the present format", path.string());
                else
                    Log::Warning("{}", rewriteError);
            }
            return ESaveOutcome::Success;
        case EState::Missing:
            return ESaveOutcome::NoData;
        case EState::Unreadable:
        case EState::Foreign:
            // Not damage: it stays as it is, and nothing is written over it this session.
            if (SaveStatus::Stop(
                    path.parent_path(),
                    version.state == EState::Foreign ? ESaveProblem::KeyUnusable : ESaveProblem::Unreadable,
                    version.reason))
                Log::Error("{}; progress is not saved until this is put right", version.reason);
            break;
        // Damage is reported to the caller but does not stop the folder, so later saves can still
        // go through.
        case EState::Damaged:
            break;
    }
    message = version.reason;
    return ESaveOutcome::Error;
}

ESaveOutcome SavePackage::SaveDocument(const nlohmann::json& doc, const fs::path& path, bool encrypted,
                                       const fs::path& keyFile, std::string& message) {
    std::string error;
    // The journal goes first, since what it holds is older than this record and would replace it
    // if applied afterwards. When it cannot be settled, the record is not written at all.
    if (!SaveJournal::Settle(keyFile.parent_path(), error)) {
        message = "save file " + path.string() + " cannot be written: " + error;
        SaveStatus::Wrote(path, ProblemOf(error));
        return ESaveOutcome::Error;
    }
    return WriteDocument(doc, path, encrypted, keyFile, message);
}

ESaveOutcome SavePackage::WriteDocument(const nlohmann::json& doc, const fs::path& path, bool encrypted,
                                        const fs::path& keyFile, std::string& message) {
    std::string error;
    // Asked first, so that in a stopped folder the write is refused before a key is loaded or the
    // file in place is touched.
    if (SaveStatus::Stopped(path.parent_path(), &error)) {
        message = "save file " + path.string() + " is not written: " + error;
        return ESaveOutcome::Error;
    }
    std::unique_ptr<SaveKey> key;
    // For a plain save the key stays null, which also makes ReadDocument take the version in place
    // as plain text.
    if (encrypted && (key = SaveKey::Load(keyFile, error)) == nullptr) {
        message = "save file " + path.string() + " cannot be written: " + error;
        // A folder that is stopped by now already has its lasting reason; only other key failures
        // are noted as passing ones, which a later good write ends.
        if (!SaveStatus::Stopped(path.parent_path())) SaveStatus::Wrote(path, ProblemOf(error));
        return ESaveOutcome::Error;
    }
    std::string text;
    try {
        text = doc.dump(2) + "\n";
    } catch (const nlohmann::json::type_error& e) {
        // The writer refuses text that is not UTF-8; the record is refused whole rather than altered.
        message = "save file " + path.string() + " is not written: a text field is not valid UTF-8 (" + e.what() + ")";
        return ESaveOutcome::Error;
    }
    // The name must be the one ReadDocument hands to Open, or the record could not be opened
    // again.
    const std::string bytes = encrypted ? key->Seal(text, RecordName(path)) : text;
    // A version in place is kept only when it is of the record's kind: it has every member the record has.
    const auto sameKind = [&doc](const nlohmann::json& existing, std::string& why) {
        if (!existing.is_object()) {
            why = "the text is not a JSON object";
            return false;
        }
        // The test goes one way: for a record with members a and b, an existing {a, b, c} passes,
        // while {a} is refused with member "b" is missing.
        for (const auto& member : doc.items()) {
            if (existing.contains(member.key())) continue;
            why = "member \"" + member.key() + "\" is missing";
            return false;
        }
        return true;
    };
    const auto readable = [&](std::string_view existing, std::string& why) {
        bool legacy = false;
        return ReadDocument(existing, path, key.get(), {}, sameKind, why, legacy);
    };
    // Stays Good unless Replace reports the state of the version in place, so a failure without
    // one is handled below as a passing write problem.
    EState refused = EState::Good;
    if (!KeptFile::Replace(path, bytes, readable, message, &refused)) {
        const bool mustNotWrite = refused == EState::Unreadable || refused == EState::Foreign;
        if (mustNotWrite) {
            // Stop gives true only for the folder's first reason, which keeps the log to one line
            // however many saves follow.
            if (SaveStatus::Stop(path.parent_path(),
                                 refused == EState::Foreign ? ESaveProblem::KeyUnusable : ESaveProblem::Unreadable,
                                 message))
                Log::Error("{}; progress is not saved until this is put right", message);
        } else {
            SaveStatus::Wrote(path, ProblemOf(message));
        }
        return ESaveOutcome::Error;
    }
    // Ends a problem noted for this file by an earlier failed write.
    SaveStatus::Wrote(path, ESaveProblem::None);
    return ESaveOutcome::Success;
}

void SavePackage::QueueDocument(nlohmann::json doc, const fs::path& path, const SaveHandler& onSaved, bool encrypted) {
    // In an open scope the document is only held here, to be written with the others of that
    // scope; nothing is queued for it alone.
    if (SaveTogether::Open()) {
        SaveTogether::Hold(path, std::move(doc), encrypted, onSaved);
        return;
    }
    // The data folder is the game thread's to change; the key's place is taken with the record.
    SaveThread::Instance().Write(
        path,
        [doc = std::move(doc), path, encrypted, keyFile = KeyFile()] {
            // Runs after QueueDocument has returned, so the job works on its own copies of the
            // document, the path and the key's place.
            std::string message;
            const ESaveOutcome outcome = SaveDocument(doc, path, encrypted, keyFile, message);
            return SaveThread::Result{outcome == ESaveOutcome::Success, std::move(message)};
        },
        [onSaved](const SaveThread::Result& result) {
            if (onSaved) onSaved(result.ok ? ESaveOutcome::Success : ESaveOutcome::Error, result.error);
        });
}

}  // namespace moo
