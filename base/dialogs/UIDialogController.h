#pragma once
// The scene-configured controller of one dialog name: how the dialog is layered, whether it
// is modal, and what a finished hide does to its instance. It binds the instance that the
// manager makes from the template and drives its shows and hides.
#include <any>

#include "common/UIDialogName.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

class BaseDialog;
class UIDialogManager;

class UIDialogController : public engine::Component {
public:
    enum class HideAction : int32_t { Disable = 0, Destroy = 1 };

    engine::WeakRef<UIDialogManager> dialogManager;
    UIDialogName dialogName = UIDialogName::None;
    HideAction hideAction = HideAction::Disable;
    bool alwaysOnTop = false;
    bool showOverlay = true;
    bool useShowHideEffect = true;
    engine::Vector3 beginShowScale{0.5f, 0.5f, 1.0f};

    // The instance bound to `dialogName` in the manager's state map; null without either.
    ::BaseDialog* BaseDialog() const;
    void SetBaseDialog(::BaseDialog* dialog);

    void Init(UIDialogManager* uIDialogManage, UIDialogName dlgName);
    virtual bool DoShow(UIDialogName dlgName, std::any ps = {});
    // Waits while the bound instance is being hidden, then shows again.
    engine::Routine WaitToShow(UIDialogName dlgName, std::any ps = {});
    bool DoShowDialog(std::any ps);
    virtual void DoHide(bool noAnim);
    void DoDestroy();

protected:
    virtual void InitEx() {}

private:
    ::BaseDialog* LiveDialog() const;
};

template <>
struct engine::EnumTable<UIDialogController::HideAction> {
    using H = UIDialogController::HideAction;
    static constexpr engine::EnumEntry<H> entries[] = {TOLVA_ENUM_ENTRY(H, Disable), TOLVA_ENUM_ENTRY(H, Destroy)};
};
