#pragma once
// A message with up to two buttons: a button whose text is empty is hidden, and the row of
// buttons is laid out again a frame after the show. Each button starts the closing fade and
// then runs its action; one answer per show.
#include <functional>
#include <string>
#include <vector>

#include "base/dialogs/PopDialog.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class Label;
class RectTransform;
class Transform;
}  // namespace engine

class DialogMessageBox : public PopDialog {
public:
    struct Data {
        std::string title;
        std::string message;
        std::string textPrimaryButton;
        std::string textSecondaryButton;
        std::function<void()> onTouchPrimary;
        std::function<void()> onTouchSecondary;
        bool showOverlay = true;
    };

    static constexpr float CLOSE_FADE = 0.15f;
    static constexpr const char* PRIMARY_BUTTON = "ButtonPrimary";
    static constexpr const char* SECONDARY_BUTTON = "ButtonSecondary";

    engine::WeakRef<engine::Transform> _overlay;
    engine::WeakRef<engine::Label> _txtTile;
    engine::WeakRef<engine::Label> _txtContent;
    engine::WeakRef<engine::Transform> _btnPrimaryTransform;
    engine::WeakRef<engine::Transform> _btnSecondaryTransform;
    engine::WeakRef<engine::Label> _txtPrimaryButton;
    engine::WeakRef<engine::Label> _txtSecondaryButton;
    std::vector<engine::WeakRef<engine::RectTransform>> _dynamicObjects;

    void Shown() override;
    void Setup();
    void OnTouchPrimary();
    void OnTouchSecondary();

private:
    engine::Routine RebuildLayoutNextFrame();

    Data _data;
    bool _answered = false;
};
