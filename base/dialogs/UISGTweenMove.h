#pragma once
// A placeholder for a slide of its rect between two points. Scenes carry it, but the slide
// was never used: Show and Hide do nothing (not even call onFinish).
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

class UISGTweenMove : public engine::Component {
public:
    engine::WeakRef<engine::RectTransform> content;
    engine::Vector2 from{};
    engine::Vector2 to{};
    float time = 0.0f;

    engine::RectTransform* Content() const { return content.get(); }
    void Show(std::function<void()> onFinish = {});
    void Hide(std::function<void()> onFinish = {});

protected:
    void Awake() override;
};
