/*
 * Passes the content-tool dialog's calls on to the in-game controller through a weak reference, so
 * an adapter may outlive its play. Once the controller is gone, pausing and resuming do nothing
 * and the getters answer None or 0.
 */
#include "gameplay/scene/ContentToolGame.h"

#include "base/devtools/DialogContentTool.h"
#include "base/dialogs/UIManager.h"
#include "gameplay/scene/NBLiteManager.h"

ContentToolGame::ContentToolGame(NBLiteManager* game) : _game(game) {}

NBLiteStatus ContentToolGame::Status() const {
    const NBLiteManager* game = _game.get();
    return game ? game->Status() : NBLiteStatus::None;
}

void ContentToolGame::PauseGame_ContentTool() {
    if (NBLiteManager* game = _game.get()) game->PauseGame_ContentTool();
}

void ContentToolGame::ResumeGame_ContentTool(float ratio) {
    if (NBLiteManager* game = _game.get()) game->ResumeGame_ContentTool(ratio);
}

float ContentToolGame::GetCurrentAudioTime() const {
    const NBLiteManager* game = _game.get();
    return game ? game->GetCurrentAudioTime() : 0.0f;
}

float ContentToolGame::GetSongLength() const {
    const NBLiteManager* game = _game.get();
    return game ? game->GetSongLength() : 0.0f;
}

// The dialog's data receives a shared adapter, not the game itself, so an open dialog does not
// keep the play alive.
void ContentToolGame::ShowDialog(NBLiteManager* game) {
    UIManager::ShowDialog(UIDialogName::DialogContentTool,
                          DialogContentTool::Data(std::make_shared<ContentToolGame>(game)));
}

void ContentToolGame::HideDialog() {
    UIManager::HideDialog(UIDialogName::DialogContentTool);
}
