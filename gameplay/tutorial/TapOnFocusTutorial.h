#pragma once
// The prompt of the in-game tutorials: five guiding texts over a dark overlay of its own,
// shown while a short tutorial song plays before the real one. While it runs, the start and
// resume prompts keep their own dark bands hidden; when it hides, the resume prompt gets its
// bands back and "AP_END_SHORT_TUTORIAL" hands over to the real song.
#include <map>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Label.h"
#include "gameplay/tutorial/TapOverlayAnimation.h"

class CountdownSeconds;
class PlaySession;
class TapOnFocus;
class TapToStart;

class TapOnFocusTutorial : public TapOverlayAnimation {
public:
    // The tutorial's own overlay shows this long after the scene starts.
    static constexpr float SHOW_OVERLAY_DELAY = 0.2f;
    // "AP_END_SHORT_TUTORIAL" follows the hide by this long.
    static constexpr float END_SHORT_TUTORIAL_DELAY = 0.25f;
    static constexpr float TAP_IN_SECONDS = 3.0f;

    // Scene values.
    engine::WeakRef<TapToStart> _tapToStart;
    engine::WeakRef<TapOnFocus> _tapOnFocus;
    engine::WeakRef<engine::Label> _txtReady;
    engine::WeakRef<engine::Label> _txtTapNow;
    engine::WeakRef<engine::Label> _txtTapInSeconds;
    engine::WeakRef<engine::Label> _txtTapTilesOnPerfect;
    engine::WeakRef<engine::Label> _txtSwipeInArrowDirection;
    engine::WeakRef<CountdownSeconds> _countdownSeconds;

    // Remembers the play and, a frame later, hides the dark bands of the other two prompts.
    void Show(std::shared_ptr<PlaySession> session);
    // The start tap was taken.
    void OnStartNewGame();
    void ShowTextGetReady();
    void ShowTextTapNow();
    void ShowTextTapInSeconds();
    void ShowTextTapTileOnPerfect();
    void ShowTextSwipeInArrowDirection();
    void HideAllTexts();
    // The input the texts that ask for a note wait for at a desktop (e.g. "S then ↑"), shown
    // below their own wording from the next text on; empty: none.
    void SetKeyHint(const std::string& hint);
    // The tutorial is over: the resume prompt's bands come back, this overlay hides and the
    // real song is asked for.
    void HideTutorial();

    const std::shared_ptr<PlaySession>& Session() const { return _session; }
    // The label shown now, or null when none is.
    engine::Label* ShownText() const;

protected:
    void Start() override;

private:
    // Makes `shown` the one active label of the five (none when null).
    void ShowOnly(engine::Label* shown);
    // Shows `label` with the key hint below its own wording.
    void ShowWithKeyHint(engine::Label* label);
    void HideOtherPromptBands();
    void ShowOwnOverlay();

    std::shared_ptr<PlaySession> _session;
    std::string _keyHint;
    // The scene's wording of the labels that get the key hint.
    std::map<const engine::Label*, std::string> _ownWording;
};
