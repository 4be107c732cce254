#pragma once
// Reads the trophy assets of a content folder: one JSON file per trophy, in file-name order, which
// is the order the trophy panel shows them in.
//
//   { "unlockType": "MatchesWon", "title": "Trophy_MatchesWonTitleID",
//     "unlockDescription": "Goal_MatchesWonID", "unlockValues": [5, 25, 100, 250, 500] }
//
// A trophy with a bad field, or with fewer than two ascending thresholds above 0 (the panel steps its
// alpha between them), is logged with its file and left out.

#include "ui/TrophyComponent.h"

#include <filesystem>
#include <memory>
#include <vector>

namespace moo {

class TrophyAssets {
public:
    static std::vector<std::shared_ptr<TrophyComponent>> LoadFolder(const std::filesystem::path& folder);
};

}  // namespace moo
