#pragma once
// Payload of "AP_SWIPE_TUTORIAL_ACTION": a note of the swipe tutorial reached the line, was
// swiped right, or was missed.
#include <string>

#include "common/GameEnums.h"

class NoteViewBase;

class AP_SwipeTutorialMsgData {
public:
    // Only valid while the message is delivered (the message is sent without delay).
    NoteViewBase* noteView = nullptr;
    SwipeTutorialAction action = SwipeTutorialAction::ReachedPerfectLine;
    std::string text;

    AP_SwipeTutorialMsgData(NoteViewBase* noteView_, SwipeTutorialAction action_, std::string text_)
        : noteView(noteView_), action(action_), text(std::move(text_)) {}
};
