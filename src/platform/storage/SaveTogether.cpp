/*
 * Gathers the saves asked for while a scope is alive and hands them over as one commit when the
 * outermost scope ends. Constructor and destructor count the nesting in a thread-local Held, which
 * Hold and HoldSettings fill. The last destructor empties it and passes the contents to Commit,
 * which sends a single file down the ordinary route and two or more as one SaveThread job running
 * SaveJournal::Commit.
 */
#include "platform/storage/SaveTogether.h"

#include "platform/core/Log.h"
#include "platform/storage/SaveJournal.h"
#include "platform/storage/StoredSettings.h"

#include <algorithm>
#include <vector>

namespace moo {
namespace fs = std::filesystem;
namespace {}  // namespace

// handlers[i] belongs to records[i]: Hold grows both together, and Commit pairs them by index.
struct SaveTogether::Held {
    int depth = 0;
    std::vector<SaveJournal::Record> records;
    std::vector<SavePackage::SaveHandler> handlers;
    bool settings = false;
};

namespace {
// Saves are asked for on the game thread; a scope on another thread holds its own.
thread_local SaveTogether::Held held;
}  // namespace

void SaveTogether::Commit(Held set) {
    SaveJournal::Set commit;
    commit.records = std::move(set.records);
    // Holding the settings does not mean there is anything to write: TakeChanges gives nothing
    // when the store is not open or has no changes, and the settings then do not count as a file
    // below.
    if (set.settings) {
        commit.settings = StoredSettings::TakeChanges();
        commit.settingsFile = StoredSettings::File();
    }
    const bool withSettings = commit.settings.has_value();
    // One record with changed settings makes 1 + 1 = 2 and takes the journal; the same record with
    // unchanged settings makes 1 and is saved the ordinary way.
    if (commit.records.size() + (withSettings ? 1 : 0) < 2) {
        // One file is replaced whole anyway: no journal needed.
        if (withSettings) StoredSettings::GiveBack(std::move(*commit.settings));
        // Save finds the changes only because they were given back first, as TakeChanges had
        // emptied the store. It writes them now instead of holding them again, since the depth is
        // already 0.
        if (set.settings) StoredSettings::Save();
        for (std::size_t i = 0; i < commit.records.size(); ++i)
            SavePackage::QueueDocument(std::move(commit.records[i].doc), commit.records[i].path, set.handlers[i],
                                       commit.records[i].encrypted);
        return;
    }
    // The paths are copied out before commit moves into the job. SaveThread needs every one of
    // them to decide which waiting jobs this one replaces.
    std::vector<fs::path> files;
    for (const SaveJournal::Record& record : commit.records) files.push_back(record.path);
    if (withSettings) files.push_back(commit.settingsFile);
    SaveThread::Instance().Write(
        std::move(files), [commit = std::move(commit)]() mutable { return SaveJournal::Commit(std::move(commit)); },
        [handlers = std::move(set.handlers), withSettings](const SaveThread::Result& result) {
            const ESaveOutcome outcome = result.ok ? ESaveOutcome::Success : ESaveOutcome::Error;
            for (const SavePackage::SaveHandler& handler : handlers)
                if (handler) handler(outcome, result.error);
            // The stored settings' own saves log their failures; so does this one.
            if (withSettings && handlers.empty() && !result.ok && !result.error.empty()) Log::Error("{}", result.error);
        });
}

SaveTogether::SaveTogether() { ++held.depth; }

SaveTogether::~SaveTogether() {
    if (--held.depth > 0) return;
    Held set = std::move(held);
    // Cleared before Commit runs, so that nothing from this set is left for the next scope on the
    // thread.
    held = {};
    if (!set.records.empty() || set.settings) Commit(std::move(set));
}

bool SaveTogether::Open() { return held.depth > 0; }

void SaveTogether::Hold(const fs::path& path, nlohmann::json doc, bool encrypted,
                        const SavePackage::SaveHandler& onSaved) {
    const auto same = std::find_if(held.records.begin(), held.records.end(),
                                   [&](const SaveJournal::Record& r) { return r.path == path; });
    // Paths are compared as written, without asking the file system: a/b and a/./b would be two
    // records.
    if (same != held.records.end()) {
        same->doc = std::move(doc);
        same->encrypted = encrypted;
        // Both asked for the file; both hear how it went.
        const SavePackage::SaveHandler earlier = held.handlers[static_cast<std::size_t>(same - held.records.begin())];
        // The handler is wrapped in place, so the index still matches the record. A third save
        // wraps the pair again, and the handlers run in the order the saves were asked for.
        held.handlers[static_cast<std::size_t>(same - held.records.begin())] =
            [earlier, onSaved](ESaveOutcome outcome, const std::string& message) {
                if (earlier) earlier(outcome, message);
                if (onSaved) onSaved(outcome, message);
            };
        return;
    }
    held.records.push_back({path, std::move(doc), encrypted});
    held.handlers.push_back(onSaved);
}

// Only a flag: the values stay in the store until Commit takes them, so settings changed later in
// the same scope go along too.
void SaveTogether::HoldSettings() { held.settings = true; }

}  // namespace moo
