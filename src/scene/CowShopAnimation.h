#pragma once
// The cow's animations in the menu and the shop: one cheerful loop, hopping on the spot with its
// tail and ears going, to show off a skin.

#include <memory>

namespace moo {

class AnimatorController;

class CowShopAnimation {
public:
    /// Built once and shared by every cow model.
    static std::shared_ptr<const AnimatorController> Controller();
};

}  // namespace moo
