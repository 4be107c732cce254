#pragma once
// The game without a pointer: the keyboard and game controller navigation, and the focus ring on a
// canvas of its own over every screen.

namespace moo {

class Scene;

class NavigationBuilder {
public:
    static void Build(Scene& scene);
};

}  // namespace moo
