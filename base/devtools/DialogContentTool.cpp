#include "base/devtools/DialogContentTool.h"

#include "base/core/MyDebug.h"

void DialogContentTool::Shown() {
    const auto* data = std::any_cast<Data>(&Parameter());
    _game = data ? data->game : nullptr;
    if (!_game) Close();
}

IContentToolGame* DialogContentTool::LiveGame() const {
    return _game && _game->IsGameAlive() ? _game.get() : nullptr;
}

void DialogContentTool::Update() {
    IContentToolGame* game = LiveGame();
    engine::Slider* bar = slider.get();
    if (!game || !bar || game->Status() != NBLiteStatus::Running) return;
    // A song without a length has no place to show.
    const float length = game->GetSongLength();
    if (length > 0) bar->SetValueWithoutNotify(game->GetCurrentAudioTime() / length);
}

void DialogContentTool::OnPointerDown() {
    if (IContentToolGame* game = LiveGame()) game->PauseGame_ContentTool();
}

void DialogContentTool::OnPointerUp() {
    IContentToolGame* game = LiveGame();
    engine::Slider* bar = slider.get();
    if (!game || !bar) return;
    // A finished game is not brought back, and one not started has nothing to move.
    const NBLiteStatus status = game->Status();
    if (status == NBLiteStatus::Done || status == NBLiteStatus::None) {
        MyDebug::LogWarning("Content tool: the game is not running; nothing to resume");
        return;
    }
    game->ResumeGame_ContentTool(bar->value());
}
