#pragma once
// The audio sync dialog: a start page, the calibration page (the latency view) and a done
// page. The home music is stopped while it is open and resumed on leaving when it was
// playing before. A confirmed value becomes the player's latency setting; the dialog closes
// two seconds after the done page appears, or at once from any page by the back button.
#include "base/dialogs/FadeDialog.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}
class SyncAudioView;

class DialogSyncAudio : public FadeDialog {
public:
    // The back key does as the back button.
    void OnKeyBack() override;
    static constexpr float SHOW_FADE = 0.5f;
    static constexpr float DONE_CLOSE_DELAY = 2.0f;

    // Scene values.
    engine::WeakRef<engine::GameObject> _stateStart;
    engine::WeakRef<engine::GameObject> _stateSync;
    engine::WeakRef<engine::GameObject> _stateDone;
    engine::WeakRef<SyncAudioView> _view;

    void Shown() override;
    void OnTouchStart();
    void OnTouchGetBack();
    void OnTouchDone(int latencyInMilliseconds);
    void ResumeMusicAndHide();

    bool CanResumeMusic() const { return _canResumeMusic; }

private:
    void ShowOnly(const engine::WeakRef<engine::GameObject>& page);
    bool _canResumeMusic = false;
};
