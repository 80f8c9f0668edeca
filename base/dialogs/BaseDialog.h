#pragma once
// The base of every dialog. A dialog is bound to its controller once, when its instance is
// made from the template, and then shown and hidden through the controller any number of
// times. A dialog presents itself in Shown (the parameter of the show is in Parameter by
// then) and closes itself through Close, which hides it by its own name.
#include <any>

#include "base/dialogs/DialogState.h"
#include "base/dialogs/UIDepth.h"
#include "common/UIDialogName.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/CanvasGroup.h"

class UIDialogController;

class BaseDialog : public UIDepth {
public:
    UIDialogController* Controller() const { return controller_.get(); }
    UIDialogName dialogName = UIDialogName::None;
    DialogState state = DialogState::None;
    // The group whose alpha a show without effect sets to 1; added at binding when not set.
    engine::WeakRef<engine::CanvasGroup> canvasGroup;
    // The object given to the current show (empty for none); kept until the next show.
    const std::any& Parameter() const { return parameter_; }

    // The controller is live and keeps this dialog above all others.
    bool AlwaysOnTop() const;
    // The controller is live and makes the dialog modal.
    bool IsModelBox() const;

    void OnInit(UIDialogController* controller);
    // Runs once at binding; the base waits while the dialog has not been shown yet.
    virtual engine::Routine Init();
    void OnShow(std::any ps);
    virtual void Shown() {}
    void CanvasAlpha(float value);
    void OnHide();
    virtual void Hidden() {}
    void OnTweenHideCompleted();
    virtual void Close();
    // The back key reached this dialog (the topmost modal one shown): it closes.
    virtual void OnKeyBack();

protected:
    BaseDialog() = default;

private:
    friend class UIDialogController;
    engine::WeakRef<UIDialogController> controller_;
    std::any parameter_;
    // A hide asked for while Shown runs (a dialog that closes itself at once); carried out
    // as soon as the show is complete, so that the dialog does not stay open.
    bool hideAskedWhileShowing_ = false;
};
