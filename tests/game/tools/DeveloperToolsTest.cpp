// The developer tools: tuning rows, the message queue, the hidden frame rate and version labels.

#include "game/core/GameFlowFixture.h"

#include "platform/input/Input.h"
#include "platform/input/ScriptedFinger.h"
#include "platform/storage/StoredSettings.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIText.h"
#include "presentation/CameraManager.h"
#include "tools/BuildInfo.h"
#include "tools/DebugLogCustom.h"
#include "tools/DebugMessage.h"
#include "tools/TunableRegistry.h"
#include "tools/TunableVariable.h"
#include "tools/UIFPSView.h"
#include "tools/UIVersion.h"

namespace moo::test {
namespace {

// Drives the developer widgets in a live scene: frames are stepped by hand, buttons are invoked
// directly, and results are read from the text components. The fixture registers one tunable field
// by name, and Row wires a tuning row to labels and buttons kept in the fixture for the test to
// inspect. Tuned values are stored under a key made of object, class and field name, which is how
// a rebuilt scene finds them again. The timing tests count frames at 60 to the second.
class DeveloperToolsTest : public GameFlowFixture {
protected:
    DeveloperToolsTest() {
        StoredSettings::Close();
        // A row finds its field through these two strings, so they must equal the componentClass
        // and variableName set in Row.
        TunableRegistry::Add("CameraManager", "movementDuration", &CameraManager::movementDuration);
    }
    ~DeveloperToolsTest() override {
        // The scene goes first, so none of its components is left alive when the store closes.
        scene.reset();
        StoredSettings::Close();
    }

    UIText* Text(const char* name, SceneObject* parent = nullptr) {
        return scene->CreateObject(name, parent)->AddComponent<UIText>();
    }
    UIButton* Button(const char* name) {
        SceneObject* o = scene->CreateObject(name);
        Text("Label", o);
        return o->AddComponent<UIButton>();
    }
    TunableVariable* Row(SceneObject* owner, float increment) {
        // The four pointers follow the latest row: a second call, as after a rebuilt scene,
        // replaces those of the first.
        nameText = Text("Name");
        valueText = Text("Value");
        down = Button("Down");
        up = Button("Up");
        return scene->CreateObject("Row")->AddComponent<TunableVariable>([&](TunableVariable& t) {
            t.variableNameText = nameText;
            t.variableValueText = valueText;
            t.decreaseButton = down;
            t.increaseButton = up;
            t.decimals = 2;
            t.componentOwner = owner;
            t.componentClass = "CameraManager";
            t.variableName = "movementDuration";
            t.increment = increment;
        });
    }
    static std::string Label(UIButton* b) { return b->GetComponentInChildren<UIText>()->text; }

    UIText* nameText = nullptr;
    UIText* valueText = nullptr;
    UIButton* down = nullptr;
    UIButton* up = nullptr;
};

TEST_F(DeveloperToolsTest, ATuningRowShowsTwoDecimalsAndStoresEachStep) {
    SceneObject* cameraObject = scene->CreateObject("Main Camera");
    auto* camera = cameraObject->AddComponent<CameraManager>([](CameraManager& c) { c.movementDuration = 3.f; });
    TunableVariable* row = Row(cameraObject, 0.5f);
    StepFrame();
    EXPECT_EQ(Label(up), "+0.50");
    EXPECT_EQ(Label(down), "-0.50");
    EXPECT_EQ(nameText->text, "movementDuration");
    EXPECT_EQ(valueText->text, "3.00");

    // From 3.0 one step up gives 3.5, and the two steps down that follow give 2.5; the label
    // changes without a frame in between.
    up->onClick.Invoke();
    EXPECT_FLOAT_EQ(camera->movementDuration, 3.5f);
    EXPECT_EQ(valueText->text, "3.50");
    down->onClick.Invoke();
    down->onClick.Invoke();
    EXPECT_EQ(valueText->text, "2.50");
    EXPECT_EQ(row->GetTuningVariableName(), "Main Camera|CameraManager|movementDuration");
    EXPECT_FLOAT_EQ(StoredSettings::GetFloat(row->GetTuningVariableName()), 2.5f);
    EXPECT_EQ(row->GetVariables(), std::vector<std::string>{"movementDuration"});

    // The next session starts with the tuned value.
    scene = std::make_unique<Scene>("Test");
    // The assignment has destroyed the old scene, so the current scene must be set to the new one
    // before objects are made in it.
    Scene::SetCurrent(scene.get());
    StoredSettings::Close();
    SceneObject* again = scene->CreateObject("Main Camera");
    // The object name is part of the key and must match the first session. The field starts at 3
    // again, so 2.5 can only come from the store.
    camera = again->AddComponent<CameraManager>([](CameraManager& c) { c.movementDuration = 3.f; });
    Row(again, 0.5f);
    StepFrame();
    EXPECT_FLOAT_EQ(camera->movementDuration, 2.5f);
    EXPECT_EQ(valueText->text, "2.50");
}

TEST_F(DeveloperToolsTest, ARowWithoutItsFieldDoesNothing) {
    // The owner has no CameraManager, so the row has nothing to tune: SetValue is ignored, Value
    // reads 0 and no key is written.
    SceneObject* owner = scene->CreateObject("Nothing Here");
    TunableVariable* row = Row(owner, 1.f);
    StepFrame();
    row->SetValue(4.f);
    EXPECT_EQ(row->Value(), 0.f);
    EXPECT_FALSE(StoredSettings::HasKey(row->GetTuningVariableName()));
}

TEST_F(DeveloperToolsTest, QueuedMessagesShowForTheirOwnTimeOneAfterTheOther) {
    UIText* text = Text("Messages");
    auto* log = text->Object().AddComponent<DebugLogCustom>();
    log->AddMessage("first", 2.f);
    log->AddMessage("second", 1.f);
    EXPECT_EQ(text->text, "first");
    // Two seconds are 120 frames, so the first message still shows at 110 and has given way at
    // 130. The second runs to about 180: there at 170, gone at 190.
    StepFrames(110);
    EXPECT_EQ(text->text, "first");
    StepFrames(20);
    EXPECT_EQ(text->text, "second");
    StepFrames(40);
    EXPECT_EQ(text->text, "second");
    StepFrames(20);
    EXPECT_EQ(text->text, "") << "cleared once the queue is empty";
    log->AddMessage("third", 1.f);
    EXPECT_EQ(text->text, "third") << "a new message starts the display again";
}

TEST_F(DeveloperToolsTest, TheFrameRateShowsOnADoubleTapWhilePausedAndHidesOnTheFifth) {
    StartGameScene();
    UIText* text = Text("Frame Rate");
    auto* view = text->Object().AddComponent<UIFPSView>();
    ScriptedFinger finger;
    // Makes n full taps and then a press that is held, so taps(1) is a double tap and taps(4) ends
    // on the fifth.
    auto taps = [&](int n) {
        for (int i = 0; i < n; ++i) {
            finger.Press({200.f, 300.f});
            StepFrame();
            finger.Release();
            StepFrame();
        }
        finger.Press({200.f, 300.f});  // the count is read while the finger is down
        StepFrame();
    };
    manager->ChangeState(EGameState::Gameplay);
    taps(1);
    EXPECT_FALSE(view->IsShown()) << "a double tap in play does nothing";
    finger.Release();
    // Half a second without a press separates the runs, so the next taps(1) counts as a fresh
    // double tap.
    StepFrames(30);

    manager->ChangeState(EGameState::Pause);
    taps(1);
    EXPECT_TRUE(view->IsShown());
    StepFrames(6);
    EXPECT_EQ(text->text, "60.0");
    finger.Release();
    StepFrames(30);
    taps(4);
    EXPECT_FALSE(view->IsShown()) << "five quick taps hide it";
}

TEST_F(DeveloperToolsTest, VersionLabelsShowTheBuildsVersionAndOneHidesAfterTenSeconds) {
    UIText* kept = Text("Kept");
    kept->Object().AddComponent<VersionWriter>();
    UIText* shown = Text("Shown");
    shown->Object().AddComponent<UIVersion>();
    EXPECT_EQ(kept->text, "v" + BuildInfo::Version());
    EXPECT_EQ(shown->text, std::string("v") + MOO_VERSION);
    // Ten seconds are 600 frames: the label is checked at 595, just before, and at 605, just
    // after.
    StepFrames(595);
    EXPECT_TRUE(shown->Enabled());
    StepFrames(10);
    EXPECT_FALSE(shown->Enabled());
    EXPECT_TRUE(kept->Enabled());
}

TEST(DebugMessageTest, PrefixesTheMessage) {
    // The markup closes before the message, so only the prefix is bold and coloured.
    EXPECT_EQ(DebugMessage::DBError("no table"), "<b><color=#FF0088>DB ERROR: </color></b>no table");
}

}  // namespace
}  // namespace moo::test
