#pragma once
// A dialog that pops in (its holder scales up from half size with an overshoot while the
// canvas group fades in) and shrinks out before it closes.
#include <functional>

#include "base/dialogs/FadeDialog.h"
#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"

class PopDialog : public FadeDialog {
public:
    // The part of the dialog that is scaled (set in the template).
    engine::WeakRef<engine::Transform> _holder;

    void PopIn();
    void PopOut(float duration = 0.2f, std::function<void()> onComplete = {});
    void PopOutAndClose(float duration = 0.2f);

    const engine::SequencePtr& popSequence() const { return _sequence; }

protected:
    PopDialog() = default;
    void DoOnDestroy() override;
    void KillPop();

    engine::SequencePtr _sequence;
};
