#pragma once
// What the content-tool dialog asks of the running play: the in-game controller's pause,
// seek-and-resume, song clock and status. The play fills it in (the dialog sits below the
// gameplay layer and cannot name the controller).
#include "common/GameEnums.h"

class IContentToolGame {
public:
    virtual ~IContentToolGame() = default;
    // False once the controller is gone (its scene was unloaded).
    virtual bool IsGameAlive() const = 0;
    virtual NBLiteStatus Status() const = 0;
    // Pauses play as the pause button does.
    virtual void PauseGame_ContentTool() = 0;
    // Moves the notes to `ratio` (0..1) of the song and continues play shortly after.
    virtual void ResumeGame_ContentTool(float ratio) = 0;
    virtual float GetCurrentAudioTime() const = 0;
    virtual float GetSongLength() const = 0;
};
