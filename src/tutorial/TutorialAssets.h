#pragma once
// Reads the tutorial step assets of a content folder: one JSON file per step, named after it.
//
//   { "kind": "phase", "tutorialType": "Stage", "spawnType": "Gameplay", "level": 1,
//     "spawnDelaySeconds": 0.4 }
//
// "kind" is "phase" (the default), "bonus" (with "bonusType": "Piercing") or "endless". A bad field
// is logged with the file and keeps its default; an unreadable file is logged and skipped.

#include "tutorial/TutorialComponent.h"

#include <filesystem>
#include <memory>
#include <vector>

namespace moo {

class TutorialAssets {
public:
    /// Every step in the folder, ordered by file name.
    static std::vector<std::shared_ptr<TutorialComponent>> LoadFolder(const std::filesystem::path& folder);
};

}  // namespace moo
