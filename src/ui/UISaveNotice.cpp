/*
 * Polls the save status of the data folder every frame and shows a timed notice for each kind of
 * problem once. The set of problems already shown lives as long as the component, and the
 * countdown decides when the plate is hidden again.
 */
#include "ui/UISaveNotice.h"

#include "platform/core/Paths.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/ui/UIText.h"

namespace moo {

WordIDs UISaveNotice::ReasonOf(ESaveProblem problem) {
    switch (problem) {
        case ESaveProblem::None:
            return WordIDs::EmptyID;
        case ESaveProblem::NoSpace:
            return WordIDs::SaveNoSpaceID;
        case ESaveProblem::WriteFailed:
            return WordIDs::SaveWriteFailedID;
        case ESaveProblem::Unreadable:
            return WordIDs::SaveUnreadableID;
        case ESaveProblem::KeyMissing:
            return WordIDs::SaveKeyMissingID;
        case ESaveProblem::KeyUnusable:
            return WordIDs::SaveKeyUnusableID;
    }
    return WordIDs::EmptyID;
}

void UISaveNotice::Start() {
    if (plate) plate->SetActive(false);
}

void UISaveNotice::Update() {
    // The test keeps the hiding to the one frame in which the countdown runs out. Unscaled time
    // lets it run on while game time is stopped.
    if (left > 0.f) {
        left -= Time::UnscaledDeltaTime();
        if (left <= 0.f && plate) plate->SetActive(false);
    }
    const ESaveProblem problem = SaveStatus::Problem(Paths::DataFolder());
    // None is tested first, so it never enters the set; insert reports false for a problem already
    // shown. A new problem during a notice replaces the text and restarts the countdown.
    if (problem == ESaveProblem::None || !shown.insert(problem).second) return;
    if (text) text->text = Localize(WordIDs::ProgressNotSavedID) + ": " + Localize(ReasonOf(problem));
    if (plate) plate->SetActive(true);
    left = showSeconds;
}

}  // namespace moo
