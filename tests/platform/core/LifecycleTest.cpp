/*
 * Checks when component hooks run as objects are created, stepped, switched and destroyed, along
 * with templates, handles, scene reloads and reparenting. Recorder components append "label.Hook"
 * lines to one shared journal, which the tests compare with the expected sequence. The fixture
 * empties the journal before each test, and some tests clear it again after their setup. Time
 * moves only when a test steps frames, so hooks that run at once can be told apart from those that
 * wait for a frame.
 */
#include "support/CoreFixture.h"

#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"

#include <functional>
#include <string>
#include <vector>

namespace moo::test {
namespace {

// Kept outside the components so that their OnDisable and OnDestroy lines can still be read after
// they are gone.
std::vector<std::string> journal;

// Writes a journal line for each hook and can run a callback from Start or Update, which lets a
// test change the scene in the middle of a frame.
class Recorder : public Component {
public:
    std::string label = "r";
    int configured = 0;
    // Stays -1 until Awake runs, then holds the value "configured" had at that moment.
    int seenAtAwake = -1;
    std::function<void()> onStart;
    std::function<void()> onUpdate;

protected:
    void Awake() override {
        seenAtAwake = configured;
        journal.push_back(label + ".Awake");
    }
    void OnEnable() override { journal.push_back(label + ".OnEnable"); }
    void Start() override {
        journal.push_back(label + ".Start");
        // The line is written before the callback runs, so hooks it sets off are journalled after
        // it, as in "s.Start", "x.OnEnable".
        if (onStart) onStart();
    }
    void Update() override {
        journal.push_back(label + ".Update");
        if (onUpdate) onUpdate();
    }
    void OnDisable() override { journal.push_back(label + ".OnDisable"); }
    void OnDestroy() override { journal.push_back(label + ".OnDestroy"); }
};

using Lines = std::vector<std::string>;

class LifecycleTest : public CoreFixture {
protected:
    // GoogleTest builds a new fixture object for each test, but the journal is a global and would
    // otherwise carry lines over.
    LifecycleTest() { journal.clear(); }
};

TEST_F(LifecycleTest, HooksRunInOrderOverALife) {
    SceneObject* o = scene->CreateObject("o");
    auto* r = o->AddComponent<Recorder>();
    // Both hooks run inside AddComponent; Start waits for the first frame.
    EXPECT_EQ(journal, (Lines{"r.Awake", "r.OnEnable"}));
    StepFrame();
    StepFrame();
    r->SetEnabled(false);
    r->SetEnabled(false);  // no change, no hook
    StepFrame();
    r->SetEnabled(true);
    scene->Destroy(o);
    EXPECT_FALSE(Handle<Recorder>(r));  // gone at once...
    StepFrame();                        // ...hooks at the end of the frame
    // Four frames give only two updates: the third passes while the component is disabled and the
    // fourth comes after Destroy. Enabling it again repeats OnEnable but not Start.
    EXPECT_EQ(journal, (Lines{"r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.Update", "r.OnDisable", "r.OnEnable",
                              "r.OnDisable", "r.OnDestroy"}));
}

TEST_F(LifecycleTest, ComponentOnInactiveObjectWakesAtFirstActivation) {
    SceneObject* parent = scene->CreateObject("parent");
    SceneObject* child = scene->CreateObject("child", parent);
    // The parent is switched off before the component is added, so the child is inactive in the
    // hierarchy and even Awake is held back.
    parent->SetActive(false);
    child->AddComponent<Recorder>();
    StepFrames(2);
    EXPECT_TRUE(journal.empty());
    parent->SetActive(true);
    EXPECT_EQ(journal, (Lines{"r.Awake", "r.OnEnable"}));
    StepFrame();
    EXPECT_EQ(journal.back(), "r.Update");
}

TEST_F(LifecycleTest, DisabledAtCreationStartsOnlyWhenFirstEnabled) {
    SceneObject* o = scene->CreateObject("o");
    // The initialiser runs before Awake. Disabling the component there holds back OnEnable and
    // Start but not Awake, unlike an inactive object, which delays all three.
    auto* r = o->AddComponent<Recorder>([](Recorder& c) { c.SetEnabled(false); });
    StepFrames(3);
    EXPECT_EQ(journal, (Lines{"r.Awake"}));
    r->SetEnabled(true);
    StepFrame();
    EXPECT_EQ(journal, (Lines{"r.Awake", "r.OnEnable", "r.Start", "r.Update"}));
}

// However a class comes by its Update (its own, public or private, or a base class's), it is called.
class Counting : public Component {
public:
    int updates = 0;

protected:
    void Update() override { ++updates; }
};
class InheritsItsUpdate : public Counting {};
class PublicUpdate : public Component {
public:
    int updates = 0;
    void Update() override { ++updates; }
};
class PrivateUpdate : public Component {
public:
    int updates = 0;

private:
    void Update() override { ++updates; }
};
class NoUpdate : public Component {};

TEST_F(LifecycleTest, EveryClassWithAnUpdateIsUpdated) {
    SceneObject* o = scene->CreateObject("o");
    auto* own = o->AddComponent<Counting>();
    auto* inherited = o->AddComponent<InheritsItsUpdate>();
    auto* publicOne = o->AddComponent<PublicUpdate>();
    auto* privateOne = o->AddComponent<PrivateUpdate>();
    o->AddComponent<NoUpdate>();
    StepFrames(3);
    // The count must be exactly 3, one per frame, so a class that was updated twice would fail as
    // well as one that was missed.
    EXPECT_EQ(own->updates, 3);
    EXPECT_EQ(inherited->updates, 3);
    EXPECT_EQ(publicOne->updates, 3);
    EXPECT_EQ(privateOne->updates, 3);
}

struct SwitchOnCase {
    // Becomes part of the test's name, so it must be unique and made of characters GoogleTest
    // allows there.
    const char* name;
    /// Waking order of the recorders; "s" switches on "x" from its first run or its update.
    std::vector<std::string> order;
    // True puts the switch in the Start callback of "s", false in its Update callback.
    bool fromStart;
    Lines firstFrame;
    Lines secondFrame;
};

class FirstRunOrder : public LifecycleTest, public ::testing::WithParamInterface<SwitchOnCase> {};

// A first run comes where a walk of the components in waking order reaches it: in the same frame
// when the walk is still ahead of it, else in the next one.
TEST_P(FirstRunOrder, FollowsTheWakingOrder) {
    const SwitchOnCase& c = GetParam();
    Recorder* switched = nullptr;
    Recorder* switcher = nullptr;
    for (const std::string& label : c.order) {
        // "x" is disabled before it wakes, so it has had Awake but neither OnEnable nor Start when
        // the first frame begins.
        auto* r = scene->CreateObject(label)->AddComponent<Recorder>([&label](Recorder& rec) {
            rec.label = label;
            rec.SetEnabled(label != "x");
        });
        (label == "x" ? switched : switcher) = r;
    }
    ASSERT_TRUE(switched != nullptr && switcher != nullptr) << "a case names \"x\" and another object";
    auto on = [&switched] { switched->SetEnabled(true); };
    (c.fromStart ? switcher->onStart : switcher->onUpdate) = on;
    // Drops the lines from waking, leaving only what the frame itself produces.
    journal.clear();
    StepFrame();
    EXPECT_EQ(journal, c.firstFrame);
    // The callbacks refer to the local "switched", so they must not be called once this test body
    // has ended.
    switcher->onStart = switcher->onUpdate = {};
    journal.clear();
    StepFrame();
    EXPECT_EQ(journal, c.secondFrame);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FirstRunOrder,
    ::testing::Values(SwitchOnCase{"StartSwitchesOnOneAhead",
                                   {"s", "x"},
                                   true,
                                   {"s.Start", "x.OnEnable", "x.Start", "s.Update", "x.Update"},
                                   {"s.Update", "x.Update"}},
                      // The first runs' walk has passed it; the walk of the updates that follows has not.
                      SwitchOnCase{"StartSwitchesOnOneBehind",
                                   {"x", "s"},
                                   true,
                                   {"s.Start", "x.OnEnable", "x.Start", "x.Update", "s.Update"},
                                   {"x.Update", "s.Update"}},
                      SwitchOnCase{"UpdateSwitchesOnOneAhead",
                                   {"s", "x"},
                                   false,
                                   {"s.Start", "s.Update", "x.OnEnable", "x.Start", "x.Update"},
                                   {"s.Update", "x.Update"}},
                      SwitchOnCase{"UpdateSwitchesOnOneBehind",
                                   {"x", "s"},
                                   false,
                                   {"s.Start", "s.Update", "x.OnEnable"},
                                   {"x.Start", "x.Update", "s.Update"}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(LifecycleTest, TemplateSetsConfiguredValuesBeforeAwakeAndWakesParentsFirst) {
    const Template t(
        "Thing",
        [](SceneObject& root) {
            root.AddComponent<Recorder>([](Recorder& c) {
                c.label = "root";
                c.configured = 7;
            });
            root.CreateChild("kid")->AddComponent<Recorder>([](Recorder& c) { c.label = "kid"; });
        },
        Vector3{1.f, 2.f, 0.f});
    SceneObject* a = scene->Instantiate(t);
    EXPECT_EQ(a->transform.Position(), (Vector3{1.f, 2.f, 0.f}));
    // Seeing 7 rather than 0 shows that the initialiser ran before Awake.
    EXPECT_EQ(a->GetComponent<Recorder>()->seenAtAwake, 7);
    // Checked before the second instance is made, since that one would add its own lines. Each
    // object gets Awake and OnEnable before its child wakes.
    EXPECT_EQ(journal, (Lines{"root.Awake", "root.OnEnable", "kid.Awake", "kid.OnEnable"}));
    // A position passed here replaces the template's own, which the first instance used.
    SceneObject* b = scene->Instantiate(t, Vector3{5.f, 0.f, 0.f}, Quaternion::Identity());
    EXPECT_EQ(b->transform.Position().x, 5.f);
    EXPECT_EQ(t, Template(t));
}

TEST_F(LifecycleTest, DeactivationSwitchesTheSubtreeOffAndSkipsInactiveChildren) {
    SceneObject* root = scene->CreateObject("root");
    SceneObject* on = root->CreateChild("on");
    SceneObject* off = root->CreateChild("off");
    on->AddComponent<Recorder>([](Recorder& c) { c.label = "on"; });
    off->AddComponent<Recorder>([](Recorder& c) { c.label = "off"; });
    off->SetActive(false);
    // Also discards the OnDisable that "off" has just logged, so a second one would be noticed.
    journal.clear();
    root->SetActive(false);
    EXPECT_EQ(journal, (Lines{"on.OnDisable"}));
    // ActiveInHierarchy takes the parents into account, while ActiveSelf keeps the object's own
    // setting.
    EXPECT_FALSE(on->ActiveInHierarchy());
    EXPECT_TRUE(on->ActiveSelf());
}

TEST_F(LifecycleTest, DestroyingAParentTakesChildrenAndFindSkipsThem) {
    SceneObject* root = scene->CreateObject("root");
    SceneObject* kid = root->CreateChild("kid");
    kid->SetTag("Player");
    Handle<SceneObject> kidHandle(kid);
    EXPECT_EQ(scene->FindWithTag("Player"), kid);
    scene->Destroy(kid);
    // The kid is now due for destruction twice, by itself and as part of root's subtree, and the
    // end of the frame has to cope with both.
    scene->Destroy(root);  // both queued in the same frame
    EXPECT_EQ(scene->FindWithTag("Player"), nullptr);
    StepFrame();
    EXPECT_FALSE(kidHandle);
    EXPECT_TRUE(scene->Roots().empty());
}

TEST_F(LifecycleTest, TimedDestroyWaitsForScaledTime) {
    SceneObject* o = scene->CreateObject("o");
    Handle<SceneObject> h(o);
    scene->Destroy(o, 0.5f);
    // At 60 frames a second, 29 frames make about 0.483 s and 31 about 0.517 s. The frame that
    // lands on 0.5 s itself is not tested, as rounding could decide it either way.
    StepFrames(29);
    EXPECT_TRUE(h);
    StepFrames(2);
    EXPECT_FALSE(h);
}

TEST_F(LifecycleTest, HandlesReadEmptyAfterASceneReload) {
    SceneManager manager;
    int builds = 0;
    // The builder runs again on each load, so the count reaches 2 after the reload.
    manager.Register("Game", [&builds](Scene& s) {
        ++builds;
        s.CreateObject("thing")->AddComponent<Recorder>();
    });
    ASSERT_TRUE(manager.LoadNow("Game"));
    Handle<SceneObject> old(manager.Active()->Find("thing"));
    ASSERT_TRUE(old);
    manager.RequestReload();
    EXPECT_TRUE(old);  // nothing happens until between frames
    manager.ApplyPendingLoad();
    EXPECT_FALSE(old);
    // The rebuilt scene has a new object of the same name, yet the old handle stays empty: it
    // follows the object, not the name.
    EXPECT_TRUE(manager.Active()->Find("thing"));
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(manager.ActiveBuildIndex(), 0);
    EXPECT_FALSE(manager.RequestLoad("Nowhere"));
    // Makes the fixture's scene current again before the local manager goes out of scope.
    Scene::SetCurrent(scene.get());
}

TEST_F(LifecycleTest, ReparentingKeepsTheWorldPose) {
    SceneObject* a = scene->CreateObject("a");
    a->transform.SetPosition({2.f, 0.f, 0.f});
    a->transform.SetLocalScale({2.f, 2.f, 1.f});
    a->transform.SetRotation(Quaternion::Euler(0.f, 0.f, 90.f));
    SceneObject* b = scene->CreateObject("b");
    b->transform.SetPosition({3.f, 1.f, 0.f});
    // The world pose is kept by recomputing the local one: under a parent scaled by 2, the world
    // scale in x still reads 1.
    b->SetParent(a);
    const Vector3 p = b->transform.Position();
    EXPECT_NEAR(p.x, 3.f, 1e-5f);
    EXPECT_NEAR(p.y, 1.f, 1e-5f);
    EXPECT_NEAR(b->transform.LossyScale().x, 1.f, 1e-5f);
    // The world offset from a is (3, 1) - (2, 0) = (1, 1); turned by -90 degrees it is (1, -1),
    // and divided by the scale of 2 it is (0.5, -0.5).
    const Vector3 local = b->transform.LocalPosition();
    EXPECT_NEAR(local.x, 0.5f, 1e-5f);  // (1, 1) in a's frame: turned -90, halved
    EXPECT_NEAR(local.y, -0.5f, 1e-5f);
}

}  // namespace
}  // namespace moo::test
