#pragma once
// Payload of "AP_TUTORIAL_ACTION": a tutorial event of the tap tutorial.
#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "common/GameEnums.h"

class NoteViewBase;

class AP_TutorialMsgData {
public:
    // Only valid while the message is delivered (the message is sent without delay).
    NoteViewBase* noteView = nullptr;
    // Empty: any step.
    std::vector<ActionPhaseTutorialStep> validSteps;
    std::string text;
    bool isTap = false;

    AP_TutorialMsgData(NoteViewBase* noteView_, std::string text_, std::initializer_list<ActionPhaseTutorialStep> steps)
        : noteView(noteView_), validSteps(steps), text(std::move(text_)) {}
    AP_TutorialMsgData(NoteViewBase* noteView_, std::string text_, std::vector<ActionPhaseTutorialStep> steps)
        : noteView(noteView_), validSteps(std::move(steps)), text(std::move(text_)) {}

    bool IsValidStep(ActionPhaseTutorialStep step) const {
        return validSteps.empty() || std::find(validSteps.begin(), validSteps.end(), step) != validSteps.end();
    }
};
