/*
 * Fills a fixed set of scene rows from the game services' standings when asked to show the
 * leaderboard. The show event leads to Refresh, which passes every board to Fill, and the panel is
 * shown after that, already holding the new rows. Without a game manager there are no ids to look
 * up, so the rows keep what they had and the panel still opens.
 */
#include "ui/UILeaderboardPanel.h"

#include "core/WordIDs.h"
#include "platform/core/SceneObject.h"
#include "platform/services/GameServices.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIText.h"

#include <string>

namespace moo {

void UILeaderboardPanel::Awake() { GameServices::Instance().OnShowLeaderboardUI.Add(this, &UILeaderboardPanel::Show); }

void UILeaderboardPanel::OnDestroy() {
    GameServices::Instance().OnShowLeaderboardUI.Remove(this, &UILeaderboardPanel::Show);
}

void UILeaderboardPanel::Show() {
    Refresh();
    if (panel) panel->Show();
}

void UILeaderboardPanel::Refresh() {
    const GameManager* manager = GameManager::Instance();
    if (manager == nullptr) return;
    for (const Board& board : boards) Fill(board, *manager);
}

void UILeaderboardPanel::Fill(const Board& board, const GameManager& manager) {
    GameServices& services = GameServices::Instance();
    const std::string id = manager.LeaderboardId(board.type);
    // Asks for no more entries than there are rows; with 10 rows and 3 entries, the first 3 are
    // filled and the other 7 switched off.
    const std::vector<GameServices::Entry> top = services.Top(id, static_cast<int>(board.rows.size()));
    for (std::size_t i = 0; i < board.rows.size(); ++i) {
        const Row& row = board.rows[i];
        const bool used = i < top.size();
        if (row.root) row.root->SetActive(used);
        if (!used) continue;
        const bool mine = top[i].player == services.playerName;
        // The rank is the position in the list, so equal scores still get different ranks.
        if (row.rank) row.rank->text = std::to_string(i + 1);
        if (row.name) {
            row.name->text = top[i].player;
            row.name->color = mine ? playerColor : otherColor;
        }
        if (row.score) {
            row.score->text = Localize(WordIDs::LevelID, top[i].score);
            row.score->color = mine ? playerColor : otherColor;
        }
        if (row.plate) row.plate->color = mine ? playerPlate : otherPlate;
    }
    if (board.empty) board.empty->SetActive(top.empty());
    const int best = services.PlayerBest(id);
    if (board.best) {
        // A best of 0 or below hides the line.
        board.best->Object().SetActive(best > 0);
        board.best->text = Localize(WordIDs::LeaderboardBestID, best);
    }
}

}  // namespace moo
