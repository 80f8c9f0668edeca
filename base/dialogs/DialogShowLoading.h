#pragma once
// The busy overlay: a dimmed screen with a spinner, shown while the game waits on something
// the player cannot skip. It has no behaviour of its own.
#include "base/dialogs/BaseDialog.h"

class DialogShowLoading : public BaseDialog {};
