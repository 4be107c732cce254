#pragma once
// The layout pass of a UI tree: size fitters bottom-up (a box's size may come from its
// children's), then layout groups top-down (a child is placed in its parent's final box).

namespace moo {
class SceneObject;
}

namespace moo::detail {

/// hiddenToo: inactive objects are laid out as well, as they will be once shown.
void RunLayout(SceneObject& root, bool hiddenToo = false);

}  // namespace moo::detail
