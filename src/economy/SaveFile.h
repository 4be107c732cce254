#pragma once
// One save record file of the game (wallet, progression, unlocks) and the handling every owner shares:
// loading replaces the record on success, resets it to a new record on error (logged as information) and
// leaves it as configured on no data; a failed save is logged as an error and otherwise ignored.

#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/storage/SavePackage.h"
#include "platform/storage/SaveStatus.h"

#include <string>
#include <string_view>

namespace moo {

template <SaveRecord T>
class SaveFile {
public:
    /// The file in the data folder: data folder + "/" + name, fixed from now on.
    explicit SaveFile(std::string_view name) : path(Paths::DataFolder().string() + "/" + std::string(name)) {}

    const std::string& Path() const { return path; }

    /// Loads into record by the shared rule and returns the outcome, for owners that do more with it.
    ESaveOutcome Load(T& record) const {
        ESaveOutcome result = ESaveOutcome::NoData;
        SavePackage::Load<T>(
            path,
            [&](std::optional<T> loaded, ESaveOutcome outcome, const std::string& message) {
                result = outcome;
                if (outcome == ESaveOutcome::Success && loaded) {
                    record = std::move(*loaded);
                } else if (outcome == ESaveOutcome::Error) {
                    Log::Info("{}", message);
                    record = T{};
                }
            },
            true);
        return result;
    }

    /// Written on the save thread: a frame never waits for the disk.
    void Save(const T& record) const { SavePackage::SaveInBackground(record, path, OnSaved, true); }

private:
    static void OnSaved(ESaveOutcome outcome, const std::string& message) {
        if (outcome != ESaveOutcome::Error) return;
        // Saving stopped for the session: its reason was logged once, as an error, and the player told.
        if (SaveStatus::Stopped(Paths::DataFolder())) return;
        Log::Error("{}", message);
    }

    std::string path;
};

}  // namespace moo
