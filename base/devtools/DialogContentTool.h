#pragma once
// The content tool's scrub bar over a running song: the slider follows the song while it
// plays; pressing it pauses the game, releasing it moves the notes to the slider's place in
// the song and continues from there. Opened by the play when the developer's content-tool
// option is on; it closes itself when opened without a game.
#include <memory>

#include "base/devtools/IContentToolGame.h"
#include "base/dialogs/BaseDialog.h"
#include "engine/core/Object.h"
#include "engine/ui/Slider.h"

class DialogContentTool : public BaseDialog {
public:
    struct Data {
        std::shared_ptr<IContentToolGame> game;
        explicit Data(std::shared_ptr<IContentToolGame> controller) : game(std::move(controller)) {}
    };

    engine::WeakRef<engine::Slider> slider;

    void Shown() override;
    void OnPointerDown();
    void OnPointerUp();
    const std::shared_ptr<IContentToolGame>& Game() const { return _game; }

protected:
    void Update() override;

private:
    IContentToolGame* LiveGame() const;
    std::shared_ptr<IContentToolGame> _game;
};
