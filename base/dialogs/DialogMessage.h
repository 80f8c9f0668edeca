#pragma once
// The toast: a short message that fades in, holds for its show time while drifting upwards,
// fades out and closes itself. A new toast while one is showing takes its place.
#include <functional>
#include <string>
#include <vector>

#include "base/dialogs/BaseDialog.h"
#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

class DialogMessage : public BaseDialog {
public:
    struct Data {
        std::string message;
        std::function<void()> OnCompleted;  // may be empty
        bool showOverlay = false;
        float showTime = 1.0f;
    };

    static constexpr float FADE_TIME = 0.25f;
    static constexpr float START_Y = -30.0f;
    static constexpr float END_Y = -10.0f;

    // Set in the template.
    engine::WeakRef<engine::Transform> _overlay;
    engine::WeakRef<engine::Transform> _movingHolder;
    engine::WeakRef<engine::CanvasGroup> _canvasGroup;
    engine::WeakRef<engine::Label> _txtFloatingText;
    std::vector<engine::WeakRef<engine::RectTransform>> _dynamicSizeObjects;

    void Shown() override;
    void ValidSize();
    void MoveUp();
    void Fade();

    const Data& data() const { return _data; }

private:
    Data _data;
    engine::TweenPtr _tweenerMoveUp;
    engine::SequencePtr _mySequence;
};
