/*
 * Lays out the leaderboard panel with one board per mode and hands the pieces to the panel
 * component, which gets them as plain pointers grouped by row and board. No scores are read here:
 * the rank, name, score and best texts are made without content. The heights of the rows, boards
 * and outer card are tied together by the constants below, so a change to one must be checked
 * against the others.
 */
#include "scene/LeaderboardScreen.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "scene/UIWidgets.h"
#include "ui/UILeaderboardPanel.h"

namespace moo {
namespace {

using namespace UIWidgets;

constexpr int RowsPerBoard = 5;
constexpr float RowHeight = 80.f;
// Rows are 80 high and 90 apart, which leaves a gap of 10.
constexpr float RowStep = 90.f;
constexpr float FirstRowY = -140.f;

// Places the row by its index: row 0 starts at -140 and row 4 at -140 - 4 * 90 = -500. The name
// runs from 120 to 480 and the score from 480 to 780 of the 800 units, so neither can widen
// without running into the other.
UILeaderboardPanel::Row BuildRow(SceneObject& board, int index) {
    const float y = FirstRowY - static_cast<float>(index) * RowStep;
    RectTransform* root = Box(board, "Row", {0.5f, 1.f}, {0.f, y}, {800.f, RowHeight});
    // Drawn white, tinted: the player's own row stands out.
    UIImage* plate = root->Object().AddComponent<UIImage>([](UIImage& i) {
        i.sprite = "ui/panel_dark";
        i.type = UIImage::EType::Sliced;
        i.sliceBorder = 60.f;
        i.sliceScale = 0.5f;
        i.raycastTarget = false;
    });
    UIText* rank = Label(root->Object(), 52.f, {0.f, 0.5f}, {16.f, 0.f}, {90.f, 70.f});
    rank->color = Gold;
    rank->wrap = false;
    UIText* name = Label(root->Object(), 46.f, {0.f, 0.5f}, {120.f, 0.f}, {360.f, 70.f});
    name->wrap = false;
    name->alignment = {EHorizontalAlignment::Left, EVerticalAlignment::Middle};
    UIText* score = Label(root->Object(), 46.f, {1.f, 0.5f}, {-20.f, 0.f}, {300.f, 70.f});
    score->wrap = false;
    score->alignment = {EHorizontalAlignment::Right, EVerticalAlignment::Middle};
    // The order here must follow the order of the fields of Row.
    return {&root->Object(), plate, rank, name, score};
}

UILeaderboardPanel::Board BuildBoard(SceneObject& card, const char* name, float y, WordIDs title,
                                     GameManager::LeaderboardType type) {
    // 140 + 5 * 90 + 100 = 690. The last 100 units hold the line of the player's best, which is 70
    // high and stands 28 above the bottom edge.
    const float height = -FirstRowY + RowsPerBoard * RowStep + 100.f;
    RectTransform* board = Card(card, name, {0.5f, 1.f}, {0.f, y}, {860.f, height}, true);
    UIText* heading = Label(board->Object(), 64.f, {0.5f, 1.f}, {0.f, -36.f}, {760.f, 90.f});
    heading->color = Gold;
    Localized(*heading, title);
    UILeaderboardPanel::Board out;
    out.type = type;
    for (int i = 0; i < RowsPerBoard; ++i) out.rows.push_back(BuildRow(board->Object(), i));
    // This text takes the place of the first two rows, so it is meant for a board without scores.
    UIText* empty = Label(board->Object(), 48.f, {0.5f, 1.f}, {0.f, -180.f}, {760.f, 70.f});
    empty->color = Cream;
    Localized(*empty, WordIDs::LeaderboardEmptyID);
    out.empty = &empty->Object();
    UIText* best = Label(board->Object(), 50.f, {0.5f, 0.f}, {0.f, 28.f}, {780.f, 70.f});
    best->color = Cream;
    best->wrap = false;
    out.best = best;
    return out;
}

}  // namespace

UILeaderboardPanel& LeaderboardScreen::Build(SceneObject& canvas) {
    SceneObject* holder = canvas.CreateChild("Leaderboard Panel");
    holder->AddComponent<RectTransform>([](RectTransform& r) { r.Stretch(); });
    UIPanel* panel = Panel(*holder, "Leaderboard", UIPanel::EAnimation::Scale, true);
    RectTransform* card = Card(panel->Object(), "Card", {0.5f, 0.5f}, {0.f, 0.f}, {940.f, 1640.f});
    UIText* title = Label(card->Object(), 96.f, {0.5f, 1.f}, {0.f, -80.f}, {640.f, 130.f});
    title->color = Gold;
    Localized(*title, WordIDs::LeaderboardID);
    UIButton* close = IconButton(card->Object(), "Close", "ui/close", {1.f, 1.f}, {-30.f, -30.f}, 120.f);
    close->cancels = true;
    UIPanel* shown = panel;
    close->onClick.AddPersistent([shown] { shown->Hide(); });

    // The Normal card runs from -200 to -890 and the Endless one from -910 to -1600, inside an
    // outer card 1640 high. A sixth row would make them overlap.
    std::vector<UILeaderboardPanel::Board> boards{
        BuildBoard(card->Object(), "Normal", -200.f, WordIDs::NormalModeID, GameManager::LeaderboardType::Normal),
        BuildBoard(card->Object(), "Endless", -910.f, WordIDs::EndlessID, GameManager::LeaderboardType::Endless)};
    // The callback works on the locals by reference and empties the list of boards, so nothing
    // after it may read that list.
    return *holder->AddComponent<UILeaderboardPanel>([&](UILeaderboardPanel& p) {
        p.panel = panel;
        p.boards = std::move(boards);
    });
}

}  // namespace moo
