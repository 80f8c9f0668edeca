#pragma once
// Owns the controllers of one scene's dialogs and the container under which the dialog
// instances live. Each dialog's instance is made from its template the first time it is
// shown and reused afterwards. There is no stack: several dialogs may be open at once, and
// the child order of `rectView` (their drawing order) keeps always-on-top dialogs above the
// others.
#include <any>
#include <map>
#include <string>

#include "base/dialogs/DialogState.h"
#include "common/UIDialogName.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

class BaseDialog;
class UIDialogController;

class UIDialogManager : public engine::Component {
public:
    static constexpr const char* DIALOG_PREFAB_LOCATION = "Prefabs/Dialogs/";

    // Parent of every dialog instance; a later child is drawn above an earlier one.
    engine::WeakRef<engine::Transform> rectView;

    // The instance made from each template (instances, not templates).
    std::map<UIDialogName, engine::WeakRef<BaseDialog>>& CacheDialogPrefabs() { return _cacheDialogPrefabs; }
    std::map<UIDialogName, engine::WeakRef<UIDialogController>>& IndicesDialogControllers() {
        return _indicesDialogControllers;
    }
    // The instance bound to each controller.
    std::map<UIDialogName, engine::WeakRef<BaseDialog>>& DialogState() { return _dialogState; }

    bool ShowDialog(UIDialogName dlgName, std::any ps = {});
    // True when a controller exists for the name, whether or not anything was showing.
    bool HideDialog(UIDialogName dlgName, bool noAnim = false);
    void HideMessageDialog();
    void HideAllDialog();
    void DestroyAllDialog();
    // The instance of the name when it is live and Shown.
    BaseDialog* GetOpenDialog(UIDialogName dialogName);
    bool IsDialogShowing(UIDialogName dlgName);
    BaseDialog* GetDialogFromCacheOrCreateDefault(UIDialogName dialogName);
    // A new instance from "Prefabs/Dialogs/" + the name under `rectView`; null and error
    // lines when the template is missing or carries no dialog.
    BaseDialog* CreateDefault(UIDialogName dialogName);
    // The back key: the topmost open modal dialog gets OnKeyBack; false when there is none.
    bool IsHaveDialogShow();
    // The back key as the game routes it: the topmost modal dialog that is shown gets
    // OnKeyBack; one still opening or closing above it takes the press without acting. False
    // when no modal dialog is open.
    bool RouteBackKey();

    // Sibling indices of the open always-on-top dialogs under `rectView` (highest and
    // lowest); -1 when none is open, so that one at index 0 is not taken for none.
    int AlwaysOnTopDialogFrontDepth() const;
    int AlwaysOnTopDialogBackDepth() const;
    // The highest index of the open children that are not always-on-top dialogs; 0 for none.
    int ActiveFrontDepth() const;
    // Places a dialog that is about to be shown in the drawing order.
    void PlaceInDrawingOrder(BaseDialog* dialog, bool alwaysOnTop);

    // Registers the active controllers below this object (done when the object starts).
    void RegisterControllers();

protected:
    void Start() override;

private:
    template <typename F>
    void ForEachOpenChild(F&& f) const;
    std::map<UIDialogName, engine::WeakRef<BaseDialog>> _cacheDialogPrefabs;
    std::map<UIDialogName, engine::WeakRef<UIDialogController>> _indicesDialogControllers;
    std::map<UIDialogName, engine::WeakRef<BaseDialog>> _dialogState;
    bool registered_ = false;
};
