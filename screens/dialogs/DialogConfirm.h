#pragma once
// A question with two answers: cancel and confirm. Each answer starts the closing fade and then
// runs its action (an action may open another dialog while this one fades out); one answer
// per show.
#include <functional>
#include <string>

#include "base/dialogs/FadeDialog.h"
#include "engine/core/Object.h"

namespace engine {
class Label;
class Transform;
}  // namespace engine

class DialogConfirm : public FadeDialog {
public:
    // The back key does as the cancel button.
    void OnKeyBack() override;
    struct Data {
        std::string title;
        std::string message;
        std::function<void()> OnCancel;
        std::function<void()> OnConfirm;
        bool showOverlay = true;
    };

    static constexpr float CLOSE_FADE = 0.15f;
    static constexpr const char* CANCEL_BUTTON = "ButtonCancel";
    static constexpr const char* CONFIRM_BUTTON = "ButtonConfirm";

    engine::WeakRef<engine::Transform> _overlay;
    engine::WeakRef<engine::Label> _txtTile;
    engine::WeakRef<engine::Label> _txtDescription;

    void Shown() override;
    void OnTouchCancel();
    void OnTouchConfirm();

private:
    Data _data;
    bool _answered = false;
};
