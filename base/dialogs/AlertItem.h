#pragma once
// A fading alert line; the tweens set in the scene call these as they run and end.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Label.h"

class AlertItem : public engine::Component {
public:
    engine::WeakRef<engine::Label> label;

    // The label's alpha, keeping its colour.
    void OnUpdateAlpha(float alpha);
    void OnTweenFinish();
};
