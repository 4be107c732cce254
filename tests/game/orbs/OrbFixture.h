#pragma once
// The small game scene of the flow tests, plus a main camera, the game's layers and collision matrix,
// and frames that also run physics steps and tweens. Orbs and saucers come from small templates built
// here, so each case shows only the values it needs.

#include "game/core/GameFlowFixture.h"

#include "bonuses/BonusOrbBehaviour.h"
#include "economy/CowAbilitiesComponent.h"
#include "economy/WeaponAbilitiesComponent.h"
#include "orbs/HorizontalBounce.h"
#include "orbs/OrbBehaviour.h"
#include "orbs/OrbBounce.h"
#include "orbs/OrbData.h"
#include "platform/core/Layers.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/WorldText.h"
#include "scene/GameScene.h"
#include "scene/PlayFieldBuilder.h"

#include <memory>
#include <vector>

namespace moo::test {

struct TestOrbKind {
    std::string name = "TestOrb";
    int weight = 1;
    Template child{};
    std::vector<Vector2> spawnForces{};
    float gravityScale = 0.f;
    float mass = 1.f;
    bool horizontalBounce = false;
    float verticalForce = 3.f;
    /// A bonus orb, which takes a bonus from the pool when it first runs.
    bool carriesBonus = false;
};

class OrbFixture : public GameFlowFixture {
protected:
    OrbFixture() {
        GameScene::ConfigureLayers();
        PlayFieldBuilder::ConfigureCollisions();
        Time::SetFixedDeltaTime(1.f / 60.f);
        Camera::SetOutputSize({540.f, 960.f});
    }
    ~OrbFixture() override { scene.reset(); }

    /// The flow fixture's scene with a camera seeing 10 units of height, at level `level`.
    void StartOrbScene(int level = 1) {
        BuildGame(level);
        SceneObject* cameraObject = scene->Find("Camera");
        cameraObject->transform.SetPosition({0.f, 0.f, -10.f});
        camera = cameraObject->AddComponent<Camera>([](Camera& c) { c.orthographicSize = 5.f; });
        manager->GetSkinManager()->spawnerModels = {Template("Model", [](SceneObject& model) {
            model.CreateChild("Hull")->AddComponent<SpriteRenderer>([](SpriteRenderer& s) { s.size = {2.f, 1.f}; });
        })};
        manager->SetCurrentWeaponData({});
        manager->SetCurrentCowData({});
        Frame();
    }

    /// One frame of 1/60 s: one physics step at the game's step.
    void Frame() { StepFrame(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    void Seconds(float s) { Frames(static_cast<int>(s * 60.f + 0.5f)); }

    static Template OrbTemplate(const TestOrbKind& shape) {
        return Template(shape.name, [shape](SceneObject& root) {
            root.SetLayer(Layers::NameToLayer("Orb"));
            root.AddComponent<Rigidbody2D>([&](Rigidbody2D& b) {
                b.SetGravityScale(shape.gravityScale);
                b.SetMass(shape.mass);
                b.SetFreezeRotation(true);
            });
            root.AddComponent<CircleCollider2D>();
            root.CreateChild("HP")->AddComponent<WorldText>();
            root.AddComponent<OrbBounce>([&](OrbBounce& o) { o.verticalForce = shape.verticalForce; });
            if (shape.horizontalBounce) root.AddComponent<HorizontalBounce>();
            auto configure = [&](OrbBehaviour& o) {
                o.weight = shape.weight;
                o.childOrb = shape.child;
                o.spawnForces = shape.spawnForces;
                o.startScaleDuration = 0.f;
            };
            if (shape.carriesBonus)
                root.AddComponent<BonusOrbBehaviour>(configure);
            else
                root.AddComponent<OrbBehaviour>(configure);
        });
    }

    static std::shared_ptr<OrbData> Kind(const TestOrbKind& shape, float probability = 1.f, int hp = 5,
                                         bool bonus = false) {
        std::shared_ptr<OrbData> kind = bonus ? std::make_shared<OrbBonusData>() : std::make_shared<OrbData>();
        kind->name = shape.name;
        kind->orbTemplate = OrbTemplate(shape);
        kind->minHpCurve = Curve::Constant(static_cast<float>(hp));
        kind->maxHpCurve = Curve::Constant(static_cast<float>(hp));
        kind->spawnProbabilityCurve = Curve::Constant(probability);
        return kind;
    }

    /// An orb made directly (no spawner needed) with hit points.
    OrbBehaviour* MakeOrb(const TestOrbKind& shape, int hp, Vector3 position = {}) {
        SceneObject* object = scene->Instantiate(OrbTemplate(shape), position, Quaternion::Identity());
        auto* orb = object->GetComponent<OrbBehaviour>();
        orb->SetHp(hp);
        return orb;
    }

    std::vector<OrbBehaviour*> Orbs() const { return scene->FindObjectsOfType<OrbBehaviour>(); }

    Camera* camera = nullptr;
    WeaponAbilitiesComponent weapon;
    CowAbilitiesComponent cow;
};

}  // namespace moo::test
