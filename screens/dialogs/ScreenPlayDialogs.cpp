#include "screens/dialogs/ScreenPlayDialogs.h"

#include "base/dialogs/UIManager.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "gameplay/scene/ContentToolGame.h"
#include "gameplay/scene/NBLiteManager.h"
#include "screens/dialogs/DialogPause.h"
#include "screens/dialogs/GameDialogs.h"
#include "screens/result/ResultDialogs.h"

namespace {

// Rides on the play's object while its pause dialog is open, and closes the dialog when the
// play is no longer paused without it (a second back key leaves the play) or goes away.
class PauseDialogWatch : public engine::Component {
public:
    engine::WeakRef<NBLiteManager> _game;

protected:
    void LateUpdate() override {
        if (!UIManager::IsDialogShowing(UIDialogName::DialogPause)) {
            engine::Object::Destroy(this);
            return;
        }
        NBLiteManager* game = _game.get();
        if (!game || game->Phase() != PlayPhase::Paused) {
            UIManager::HideDialog(UIDialogName::DialogPause);
            engine::Object::Destroy(this);
        }
    }
    void OnDestroy() override {
        if (!_game.alive() || _game->IsDestroyPending() || _game->gameObject()->IsDestroyPending())
            UIManager::HideDialog(UIDialogName::DialogPause);
    }
};

}  // namespace

ScreenPlayDialogs::ScreenPlayDialogs(PlayDialogs* others) : _others(others) {}

ScreenPlayDialogs& ScreenPlayDialogs::Shared() {
    // survives Engine::Reset: holds no value: it only forwards
    static ScreenPlayDialogs shared;
    return shared;
}

void ScreenPlayDialogs::ShowResultDialog(const PlayResultData& data) {
    // A song played on its own in the window has its own way forward; the game shows the
    // result dialog, whose buttons go home or on to the next play.
    if (_others) {
        _others->ShowResultDialog(data);
        return;
    }
    GameDialogs::Ensure();
    ResultDialogs::Show(data);
}

void ScreenPlayDialogs::ShowPauseDialog(NBLiteManager* game) {
    if (!game) return;
    GameDialogs::Ensure();
    engine::WeakRef<NBLiteManager> weak(game);
    DialogPause::Data data;
    data.onTapQuit = [weak] {
        if (NBLiteManager* live = weak.get()) live->OnTapQuitOnDialogPause();
    };
    data.onTapResume = [weak] {
        if (NBLiteManager* live = weak.get()) live->OnTapResumeOnDialogPause();
    };
    UIManager::ShowDialog(UIDialogName::DialogPause, std::move(data));
    if (!UIManager::IsDialogShowing(UIDialogName::DialogPause)) return;
    if (!game->GetComponent<PauseDialogWatch>()) game->gameObject()->AddComponent<PauseDialogWatch>()->_game = game;
}

void ScreenPlayDialogs::ShowContentToolDialog(NBLiteManager* game) {
    if (_others) {
        _others->ShowContentToolDialog(game);
        return;
    }
    if (!game) return;
    GameDialogs::Ensure();
    ContentToolGame::ShowDialog(game);
}

void ScreenPlayDialogs::HideContentToolDialog() {
    if (_others) {
        _others->HideContentToolDialog();
        return;
    }
    ContentToolGame::HideDialog();
}
