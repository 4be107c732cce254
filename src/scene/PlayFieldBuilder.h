#pragma once
// The play field and the saucers: the collision matrix, the walls from the camera view, the objects
// that turn the saucer around, the two "Limit" objects and the drifting clouds; the saucer and boss
// templates of both modes and the stage saucer models. (The ground is the background's ground art,
// whose feet band lies on the floor's top.)
//
// Scene set-up, in this order: GameScene::ConfigureLayers(), ConfigureCollisions(); in the game
// manager's configuration ConfigureGameManager(manager); SkinManager::spawnerModels = SaucerModels();
// once the main camera object exists, Build(scene, camera).

#include "platform/core/Template.h"

#include <vector>

namespace moo {

class Camera;
class GameManager;
class Scene;
class SceneObject;

class PlayFieldBuilder {
public:
    /// Where the cow stands: the floor's top.
    static constexpr float groundY = -3.9f;

    /// What collides with what among orbs, walls, saucers, their limits and the player's layers.
    static void ConfigureCollisions();
    /// The play field for the camera's view, under one root object ("PlayField"), which it returns.
    static SceneObject* Build(Scene& scene, const Camera& camera);
    /// The saucer template of each mode and the boss templates of each mode.
    static void ConfigureGameManager(GameManager& manager);
    /// The saucer models of the stages, in order, for the skin manager.
    static std::vector<Template> SaucerModels();
};

}  // namespace moo
