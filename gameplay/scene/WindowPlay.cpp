/*
 * Keeps one song going in a window by acting as the play's own navigation and dialogs. A finished
 * game prints its result when the shared playing song has its notes, then passes to the given
 * dialogs or sets a timer that loads the song again. Without dialogs, a pause creates a small
 * component that watches the touches, resumes the play and destroys itself. The timers are keyed
 * to this object, so its destructor can cancel them.
 */
#include "gameplay/scene/WindowPlay.h"

#include <cstdio>
#include <string>

#include "base/core/MyDebug.h"
#include "content/ConfigNotes.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Timers.h"
#include "engine/input/Input.h"
#include "gameplay/play/GlobalSharedData.h"
#include "gameplay/scene/ContentToolGame.h"
#include "gameplay/scene/NBLiteManager.h"
#include "gameplay/tutorial/TapOnFocus.h"

namespace {

// The pause "dialog": waits for the next finger to go down, then resumes the paused play and
// hides the resume prompt. Gone once the play is no longer paused.
class ResumeOnNextTap : public engine::Component {
public:
    engine::WeakRef<NBLiteManager> _game;
    engine::WeakRef<TapOnFocus> _prompt;

protected:
    void Update() override {
        NBLiteManager* game = _game.get();
        // Another path may have resumed or destroyed the play meanwhile; closing here keeps a
        // later tap from resuming a play that is not paused.
        if (!game || game->Phase() != PlayPhase::Paused) {
            Close();
            return;
        }
        // The frame that paused may have a tap of its own (the pause button's).
        if (_firstFrame) {
            _firstFrame = false;
            return;
        }
        for (const engine::Touch& touch : engine::Input::touches()) {
            // A finger held since before the pause does not count. Returning after the first new
            // touch means two fingers landing together still resume only once.
            if (!touch.BeganThisFrame()) continue;
            game->OnTapResumeOnDialogPause();
            Close();
            return;
        }
    }

private:
    void Close() {
        if (TapOnFocus* prompt = _prompt.get(); prompt && prompt->IsShown()) prompt->Hide();
        engine::Object::Destroy(gameObject());
    }

    bool _firstFrame = true;
};

}  // namespace

WindowPlay::WindowPlay(AutoplayOptions options, PlayDialogs* dialogs)
    : _options(std::move(options)), _dialogs(dialogs) {}

WindowPlay::~WindowPlay() {
    // The "another-go" callback captures this object, so a timer left pending would call into a
    // destroyed window.
    engine::Timers::Cancel(this, "another-go");
    engine::Timers::Cancel(this, "go-home");
}

bool WindowPlay::LoadSong(std::string& error) {
    return AutoplayRun::LoadSongScene(_options, error);
}

void WindowPlay::GoHome(float delaySeconds) {
    MyDebug::Log("Leaving the play: no home screen yet, the game ends");
    if (delaySeconds <= 0.0f) {
        engine::Engine::Get().RequestQuit();
        return;
    }
    engine::Timers::Set(
        nullptr, delaySeconds, this, "go-home", [] { engine::Engine::Get().RequestQuit(); },
        engine::TimerClock::Unscaled);
}

void WindowPlay::ShowResultDialog(const PlayResultData& data) {
    const std::shared_ptr<PlayingSong>& playing = GlobalSharedData::PlayingSong;
    if (playing && playing->CsvNotes) {
        std::printf("%s\n", AutoplayRun::ToJson(AutoplayRun::ReportOf(data, *playing->CsvNotes)).c_str());
        std::fflush(stdout);
    }
    if (_dialogs) {
        _dialogs->ShowResultDialog(data);
        return;
    }
    engine::Timers::Set(
        nullptr, NEXT_GO_DELAY, this, "another-go", [this] { AnotherGo(); }, engine::TimerClock::Unscaled);
}

void WindowPlay::ShowPauseDialog(NBLiteManager* game) {
    if (!game) return;
    if (_dialogs) {
        _dialogs->ShowPauseDialog(game);
        return;
    }
    TapOnFocus* prompt = game->_tapOnFocus.get();
    if (prompt) prompt->Show(false);
    MyDebug::Log("Paused: tap to resume");
    auto* resume = engine::GameObject::Create("ResumeOnNextTap")->AddComponent<ResumeOnNextTap>();
    resume->_game = game;
    // The prompt may be null here; Close() tests the reference before hiding it.
    resume->_prompt = prompt;
}

void WindowPlay::ShowContentToolDialog(NBLiteManager* game) {
    if (_dialogs) {
        _dialogs->ShowContentToolDialog(game);
        return;
    }
    if (game) ContentToolGame::ShowDialog(game);
}

void WindowPlay::HideContentToolDialog() {
    if (_dialogs) {
        _dialogs->HideContentToolDialog();
        return;
    }
    ContentToolGame::HideDialog();
}

void WindowPlay::AnotherGo() {
    std::string error;
    // With no dialog or prompt left to move on from, a failed reload ends the app.
    if (!LoadSong(error)) {
        MyDebug::Error("Another go failed: " + error);
        engine::Engine::Get().RequestQuit();
    }
}
