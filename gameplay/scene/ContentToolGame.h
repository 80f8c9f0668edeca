#pragma once
// The in-game controller as the content-tool dialog sees it, and the opening and closing of
// that dialog for a play (what fills PlayDialogs::ShowContentToolDialog and
// HideContentToolDialog calls).
#include <memory>

#include "base/devtools/IContentToolGame.h"
#include "engine/core/Object.h"

class NBLiteManager;

class ContentToolGame : public IContentToolGame {
public:
    explicit ContentToolGame(NBLiteManager* game);

    bool IsGameAlive() const override { return _game.alive(); }
    NBLiteStatus Status() const override;
    void PauseGame_ContentTool() override;
    void ResumeGame_ContentTool(float ratio) override;
    float GetCurrentAudioTime() const override;
    float GetSongLength() const override;

    // Opens the content-tool dialog over the play of `game`.
    static void ShowDialog(NBLiteManager* game);
    static void HideDialog();

private:
    engine::WeakRef<NBLiteManager> _game;
};
