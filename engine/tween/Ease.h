#pragma once
// Easing curves, numbered as the scenes store them: 0 unset (the default curve), 1 linear,
// then sine, quad, cubic, quart, quint, expo, circ, elastic, back and bounce, each as in, out
// and in-out (2 to 31).
#include <string_view>

namespace engine {

enum class Ease {
    Unset = 0,
    Linear = 1,
    InSine = 2,
    OutSine = 3,
    InOutSine = 4,
    InQuad = 5,
    OutQuad = 6,
    InOutQuad = 7,
    InCubic = 8,
    OutCubic = 9,
    InOutCubic = 10,
    InQuart = 11,
    OutQuart = 12,
    InOutQuart = 13,
    InQuint = 14,
    OutQuint = 15,
    InOutQuint = 16,
    InExpo = 17,
    OutExpo = 18,
    InOutExpo = 19,
    InCirc = 20,
    OutCirc = 21,
    InOutCirc = 22,
    InElastic = 23,
    OutElastic = 24,
    InOutElastic = 25,
    InBack = 26,
    OutBack = 27,
    InOutBack = 28,
    InBounce = 29,
    OutBounce = 30,
    InOutBounce = 31,
};

class Easing {
public:
    // The curve that Unset stands for.
    static constexpr Ease kDefault = Ease::OutQuad;
    // Eased fraction of `t` (0..1). Elastic and back leave 0..1 on the way; the ends are exact.
    static float Evaluate(Ease ease, float t);
    // A stored number outside 0..31 reads as the default curve (with a log line).
    static Ease FromInt(int value);
    static std::string_view Name(Ease ease);
};

}  // namespace engine
