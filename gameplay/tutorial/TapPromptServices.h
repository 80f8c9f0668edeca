#pragma once
// What the start and resume prompts ask of the rest of the game: the in-game sound effects,
// the haptic pulse, the song intro dialog and the analytics events. A play scene installs
// PlayTapPromptServices, which fills them in; on this base class the first call is logged once
// per run and every call does nothing, and the song intro dialog opens only when its template
// is registered.
#include <string_view>

#include "engine/core/Component.h"

class TapPromptServices : public engine::Component {
public:
    TapPromptServices() = default;

    // Stops the looped start sound and plays the two-thumb start sound.
    virtual void PlayStartGameSound() { NotFilled("PlayStartGameSound"); }
    virtual void PlayTapPerfectSound() { NotFilled("PlayTapPerfectSound"); }
    // A haptic pulse for the start tap, when the player's vibration setting is on.
    virtual void StartGameHaptic() { NotFilled("StartGameHaptic"); }
    // The once-per-install funnel event of the start prompt appearing.
    virtual void SendStartPromptAppeared() { NotFilled("SendStartPromptAppeared"); }
    // The analytics events of the start tap.
    virtual void SendStartGameEvents() { NotFilled("SendStartGameEvents"); }
    // The song intro dialog, with its details shown unless a tutorial runs.
    virtual void ShowSongIntro(bool showDetails);
    virtual void HideSongIntro();

protected:
    // Logs the first call of an operation that nothing has filled in yet.
    static void NotFilled(std::string_view operation);
};
