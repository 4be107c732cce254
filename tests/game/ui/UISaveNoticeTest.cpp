// The notice that progress cannot be saved, and the saving again once space is back, against the real
// wallet and a disk that fills up (a file size limit stands in for it).

#include "game/core/GameFlowFixture.h"

#include "economy/SaveFile.h"
#include "economy/SaveRetry.h"
#include "platform/storage/SaveStatus.h"
#include "platform/ui/UIText.h"
#include "support/FullDisk.h"
#include "ui/UISaveNotice.h"

#include <gmock/gmock.h>

namespace moo::test {
namespace {

using ::testing::HasSubstr;

// Runs the notice inside the real game scene: a wallet change queues a save, the save thread
// writes it, SaveStatus keeps the outcome, and SaveRetry and UISaveNotice act on it as frames
// step. SaveStatus is shared beyond one scene, so it is reset before and after each test;
// otherwise one test's failure would show in the next.
class UISaveNoticeTest : public GameFlowFixture {
protected:
    void SetUp() override {
        SaveStatus::Reset();
        StartGameScene();
        Scene::BuildScope build(*scene);
        manager->Object().AddComponent<SaveRetry>();
        SceneObject* canvas = scene->CreateObject("Save Notice Canvas");
        plate = canvas->CreateChild("Save Notice");
        plate->AddComponent<RectTransform>();
        text = plate->AddComponent<UIText>();
        canvas->AddComponent<UISaveNotice>([this](UISaveNotice& n) {
            n.text = text;
            n.plate = plate;
        });
    }
    void TearDown() override { SaveStatus::Reset(); }

    // Reads the balance back from the file, not from the wallet in memory. The record starts at
    // -1, so one that the load leaves unfilled cannot pass for a real balance.
    int SavedCoins() const {
        PlayerWallet record;
        record.freeCurrency = -1;
        SaveFile<PlayerWallet>("wtt.json").Load(record);
        return record.freeCurrency;
    }
    // Counts 60 frames to a second, so 3 seconds are 180 steps, then flushes so that saves queued
    // during those frames are done before the caller reads the file.
    void StepSeconds(float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60.f); ++frame) StepFrame();
        SaveThread::Instance().Flush();
    }

    SceneObject* plate = nullptr;
    UIText* text = nullptr;
};

TEST_F(UISaveNoticeTest, AFullDiskIsToldOnceAndTheGameIsSavedAgainOnceThereIsRoom) {
    StepFrame();
    EXPECT_FALSE(plate->ActiveSelf()) << "nothing to tell";
    wallet->SetFreeCurrency(50);
    SaveThread::Instance().Flush();
    ASSERT_EQ(SavedCoins(), 50);
    {
        // The disk is full only while this object lives; the closing brace of the block gives the
        // space back.
        FullDisk full;
        wallet->SetFreeCurrency(70);
        SaveThread::Instance().Flush();
        StepFrame();
        EXPECT_EQ(SavedCoins(), 50);
        EXPECT_TRUE(plate->ActiveSelf());
        EXPECT_THAT(text->text, HasSubstr(Localize(WordIDs::ProgressNotSavedID)));
        EXPECT_THAT(text->text, HasSubstr(Localize(WordIDs::SaveNoSpaceID)));
        StepSeconds(3.f);
        EXPECT_EQ(SavedCoins(), 50) << "still no room";
    }
    // The wallet is not touched between the two waits, so 70 can only reach the file through a
    // retry.
    StepSeconds(3.f);
    EXPECT_EQ(SavedCoins(), 70) << "saved again once there is room, with no change asked for";
    EXPECT_EQ(SaveStatus::Problem(dataDir), ESaveProblem::None);
    StepSeconds(1.f);
    EXPECT_FALSE(plate->ActiveSelf()) << "the notice goes after a few seconds";

    {
        // A second failure in the same scene is a new problem for the disk but not for the player,
        // so the plate must stay hidden.
        FullDisk full;
        wallet->SetFreeCurrency(90);
        SaveThread::Instance().Flush();
        StepFrame();
        EXPECT_FALSE(plate->ActiveSelf()) << "told once a session";
    }
}

TEST(UISaveNoticeReason, EveryProblemHasItsOwnWords) {
    std::set<WordIDs> words;
    for (const ESaveProblem problem : {ESaveProblem::NoSpace, ESaveProblem::WriteFailed, ESaveProblem::Unreadable,
                                       ESaveProblem::KeyMissing, ESaveProblem::KeyUnusable}) {
        const WordIDs word = UISaveNotice::ReasonOf(problem);
        EXPECT_NE(word, WordIDs::EmptyID);
        EXPECT_FALSE(Localize(word).empty());
        words.insert(word);
    }
    EXPECT_EQ(words.size(), 5u);
    EXPECT_EQ(UISaveNotice::ReasonOf(ESaveProblem::None), WordIDs::EmptyID);
}

}  // namespace
}  // namespace moo::test
