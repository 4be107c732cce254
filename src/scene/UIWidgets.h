#pragma once
// The look every screen shares: boxes, outlined labels, the sliced button art, round icon controls,
// panels that show in some phases, counters and the level bar. Screens are built from these so
// that they read as one game.

#include "core/EGameState.h"
#include "core/GameManager.h"
#include "core/WordIDs.h"
#include "platform/core/Math.h"
#include "platform/ui/UIPanel.h"

namespace moo {

class AudioSource;
class RectTransform;
class Scene;
class SceneObject;
class UIButton;
class UIImage;
class UILevelProgression;
class UISlider;
class UIText;

namespace UIWidgets {

inline const Color Ink = Color::FromBytes(43, 33, 64);
inline const Color Gold = Color::FromBytes(255, 210, 63);
inline const Color Cream = Color::FromBytes(255, 246, 224);
inline const Color Night = Color::FromBytes(38, 28, 74);

/// The smallest text any label is drawn at, in canvas units: 15 pixels at the 540x960 design size.
/// A text too long for its box at this size wraps, or its box is made to hold it.
inline constexpr float ReadableSize = 30.f;

RectTransform* Box(SceneObject& parent, const char* name, Vector2 anchor, Vector2 position, Vector2 size);
/// An outlined label that shrinks to fit its box; sprites 0, 1 and 2 are the coin, gem and heart.
UIText* Label(SceneObject& parent, float size, Vector2 anchor, Vector2 position, Vector2 box);
/// The text of the word in the current language, rewritten when the language changes.
void Localized(UIText& text, WordIDs word);
/// The word's template filled with the current level.
void LevelCaption(UIText& text, WordIDs word);
UIImage* Picture(SceneObject& parent, const char* art, Vector2 anchor, Vector2 position, Vector2 size);
/// A wide button with the sliced button art and a label.
UIButton* Button(SceneObject& parent, const char* name, const char* art, Vector2 anchor, Vector2 position, Vector2 size,
                 UIText** label);
/// A round control with an icon; with a caption under it when the word is not EmptyID, in a box of
/// captionWidth (0: a little wider than the control).
UIButton* IconButton(SceneObject& parent, const char* name, const char* icon, Vector2 anchor, Vector2 position,
                     float size, WordIDs caption = WordIDs::EmptyID, float captionWidth = 0.f);
/// The control takes the tintable button art and the colour of the chosen background, as it changes.
void TintedByBackground(UIButton& button);
/// The image takes the menu's colour, as it changes.
void TintedByMenu(UIImage& image);
/// Plays the click sound of the interface on every click.
void ClickSound(UIButton& button);
/// The sound of a bought level, on the object, for its controls to play.
AudioSource* UpgradeSound(SceneObject& object);
/// A full-screen panel, hidden at first.
UIPanel* Panel(SceneObject& canvas, const char* name, UIPanel::EAnimation animation, bool dimsThePlay = false);
/// A card with the panel art, for grouping controls.
RectTransform* Card(SceneObject& parent, const char* name, Vector2 anchor, Vector2 position, Vector2 size,
                    bool dark = false);
/// Shows the panel while one of the phases is current, hides it otherwise.
void ShowIn(SceneObject& canvas, UIPanel& panel, EGameState phases);
/// Goes to the other side of its parent with the left-handed layout (its side slide too, when given).
void MirroredForLeftHand(SceneObject& object, UIPanel* slidingPanel = nullptr);
/// What only one game mode shows, in a panel that comes and goes with the phases like the screen it
/// lies over. The layer under the canvas follows the mode from the scene's first frame on, so it hears
/// the first game's mode; a filter inside a hidden screen would miss it.
UIPanel& ModeLayer(SceneObject& canvas, const char* name, GameManager::EGameMode mode, EGameState phases,
                   UIPanel::EAnimation animation);
/// A balance pill: an icon and an amount, on a dark rounded plate in the menu's colour; mirrored for
/// the left hand.
UIText* Counter(SceneObject& parent, const char* name, const char* icon, Vector2 anchor, Vector2 position,
                float width = 260.f);
/// A word on a dark rounded plate, in gold, one line, over whatever it is placed on ("Coming soon").
SceneObject& NotePlate(SceneObject& parent, const char* name, Vector2 anchor, Vector2 position, Vector2 size,
                       float fontSize, WordIDs word);
/// A bar: the progress frame and a fill that the slider on it stretches; display-only unless
/// interactive (then a press or a drag on it sets the value).
UISlider* Bar(SceneObject& parent, const char* name, Vector2 anchor, Vector2 position, Vector2 size,
              bool interactive = false);
/// A level bar: the level in a badge, the progress, the next level in a badge.
UILevelProgression* LevelBar(SceneObject& parent, Vector2 anchor, Vector2 position, float width);
SceneObject& NewCanvas(Scene& scene, const char* name, int sortingOrder);

}  // namespace UIWidgets
}  // namespace moo
