#pragma once
// A tween of one value read and written through a getter and a setter: floats, integers,
// 2- and 3-vectors, colours and rotations (quaternions, along the shortest arc).
#include <cmath>
#include <functional>
#include <memory>

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

namespace tween_detail {
inline float Mix(float a, float b, float t) {
    return a + (b - a) * t;
}
inline int Mix(int a, int b, float t) {
    return static_cast<int>(std::lround(a + (b - a) * t));
}
inline Vector2 Mix(Vector2 a, Vector2 b, float t) {
    return Vector2::LerpUnclamped(a, b, t);
}
inline Vector3 Mix(Vector3 a, Vector3 b, float t) {
    return Vector3::LerpUnclamped(a, b, t);
}
inline Color Mix(Color a, Color b, float t) {
    return Color::LerpUnclamped(a, b, t);
}
inline Quaternion Mix(Quaternion a, Quaternion b, float t) {
    return Quaternion::SlerpUnclamped(a, b, t);
}
}  // namespace tween_detail

template <typename T>
class ValueTween : public Tween {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;

    ValueTween(Getter getter, Setter setter, T endValue, float duration)
        : getter_(std::move(getter)),
          setter_(std::move(setter)),
          end_(endValue),
          duration_(duration > 0 ? duration : 0) {}

    // Plays from `from` (set at once) to the value the target had.
    std::shared_ptr<ValueTween<T>> From(T from) {
        end_ = getter_ ? getter_() : end_;
        start_ = from;
        fixedStart_ = true;
        if (setter_) setter_(from);
        return std::static_pointer_cast<ValueTween<T>>(shared_from_this());
    }
    // Starts from `start` rather than the value found when play begins.
    std::shared_ptr<ValueTween<T>> SetStart(T start) {
        start_ = start;
        fixedStart_ = true;
        return std::static_pointer_cast<ValueTween<T>>(shared_from_this());
    }
    T startValue() const { return start_; }
    T endValue() const { return end_; }

protected:
    float LoopDuration() const override { return duration_; }
    void Startup() override {
        if (!fixedStart_ && getter_) start_ = getter_();
    }
    void Apply(float eased, float, bool) override {
        if (setter_) setter_(tween_detail::Mix(start_, end_, eased));
    }

private:
    Getter getter_;
    Setter setter_;
    T start_{};
    T end_;
    float duration_;
    bool fixedStart_ = false;
};

}  // namespace engine
