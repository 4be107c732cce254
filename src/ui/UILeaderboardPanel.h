#pragma once
// The leaderboard screen, over the menu: for each mode the best scores kept (rank, player, level
// reached), the signed-in player's row in gold, and the player's own best under them. The game
// services open it when a signed-in player asks for the leaderboards; the scores are read afresh
// each time it opens.

#include "core/GameManager.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/Required.h"

#include <vector>

namespace moo {

class SceneObject;
class UIImage;
class UIPanel;
class UIText;

class UILeaderboardPanel : public Component {
public:
    struct Row {
        Handle<SceneObject> root;
        Handle<UIImage> plate;
        Handle<UIText> rank;
        Handle<UIText> name;
        Handle<UIText> score;
    };
    struct Board {
        GameManager::LeaderboardType type = GameManager::LeaderboardType::Normal;
        /// As many rows as scores are shown; the unused ones are hidden.
        std::vector<Row> rows;
        /// "No score yet" when the board is empty.
        Handle<SceneObject> empty;
        Handle<UIText> best;
    };

    // Scene configuration.
    Required<UIPanel> panel{this, "panel"};
    std::vector<Board> boards;
    Color playerColor = Color::FromBytes(255, 210, 63);
    Color otherColor = Color::FromBytes(255, 246, 224);
    Color playerPlate = Color::FromBytes(255, 255, 255);
    Color otherPlate = Color{0.75f, 0.72f, 0.9f, 1.f};

    /// Reads the scores and opens the screen.
    void Show();
    /// Writes each board from the local leaderboards.
    void Refresh();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Fill(const Board& board, const GameManager& manager);
};

}  // namespace moo
