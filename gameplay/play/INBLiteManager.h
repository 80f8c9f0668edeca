#pragma once
// What the touch input asks of the in-game controller. The controller implements it; until
// one is placed in the scene the input logs the missing call once and takes the neutral
// answer (not waiting for a resume tap, no tutorial, nothing shown).
#include "common/GameEnums.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class NoteViewBase;

class INBLiteManager : public engine::Component {
public:
    // Play waits for the tap that resumes it after a note was moved back.
    virtual bool IsWaitingForATap_ToContinue() = 0;
    virtual bool IsRunningTutorial() = 0;
    // The resuming tap was taken.
    virtual void SetPreparingForContinue() = 0;
    // Flashes a lane tapped while another lane's note was due.
    virtual void VisualTapOnMissingLane(int laneIndex) = 0;
    // The lane overlay follows the finger holding a lane-switch note.
    virtual void MoveLaneOverlayToFinger(NoteViewBase* view, engine::Vector3 worldPoint) = 0;
};
