#pragma once
// The busy overlay: a dimmed screen with a spinner, shown while the game waits on something
// the player cannot skip. It has no behaviour of its own; the back key does nothing while it shows.
#include "base/dialogs/BaseDialog.h"

class DialogShowLoading : public BaseDialog {
public:
    void OnKeyBack() override {}
};
