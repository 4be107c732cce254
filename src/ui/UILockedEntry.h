#pragma once
// A menu entry that does nothing yet (a screen still to come, a mode that opens at a later level):
// while locked its captions are dimmed, and what says so (a padlock, a note of when it opens) is
// shown in place of what the open entry shows.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

#include <vector>

namespace moo {

class SceneObject;
class UIButton;
class UIText;

class UILockedEntry : public Component {
public:
    Handle<UIButton> button;
    /// Drawn dimmed while locked.
    std::vector<UIText*> captions;
    /// Shown only while locked (the padlock, the note), and only while open.
    std::vector<SceneObject*> lockedOnly;
    std::vector<SceneObject*> openOnly;
    Color dimmed = Color::FromBytes(150, 144, 170);

    /// Locks or opens the entry: its button stops or starts taking taps, and its look follows.
    void SetLocked(bool value);
    bool Locked() const { return locked; }

private:
    bool locked = false;
    std::vector<Color> openColors;
};

}  // namespace moo
