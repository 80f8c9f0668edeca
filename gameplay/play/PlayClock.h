#pragma once
// The play clock as the views see it: where the song's audio stands and when the last note is
// due. The run loop in the scene implements it; the HUD's progress dial reads it without
// knowing the scene.
#include "engine/core/Component.h"

class PlayClock : public engine::Component {
public:
    // Seconds of the song's audio played so far.
    virtual float GetCurrentAudioTime() const = 0;
    // The perfect time of the chart's last note (0 before the song is loaded).
    virtual float LastNotePerfectTime() const = 0;
};
