#pragma once
// Switches its scroll view off while the content fits in the viewport (content no more than
// 5 units taller), so that a short list does not bounce.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/ScrollRect.h"

class ScrollViewExtend : public engine::Component {
public:
    bool _disableIfNotNecessary = false;
    static constexpr float FIT_MARGIN = 5.0f;

protected:
    void Start() override;
    void Update() override;

private:
    engine::WeakRef<engine::ScrollRect> _scrollRect;
};
