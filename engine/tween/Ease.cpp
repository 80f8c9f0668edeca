/*
 * Turns a play fraction into an eased one by arithmetic on the curve's number. Evaluate fixes both
 * ends, splits the number into family and kind, and looks up the family's in-curve; the out and
 * in-out shapes are derived from it. Bounce alone is written as its out-curve and mirrored back.
 * Name splits the number the same way, so both tables must keep the order of the Ease values.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kBack = 1.70158f;

// Four parabolas that meet at 1: at t = 1/2.75 the first gives 7.5625 / 7.5625 = 1 and the second
// 0.25 + 0.75 = 1.
float OutBounce(float t) {
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}
float InOut(float (*in)(float), float t) {
    return t < 0.5f ? in(t * 2) * 0.5f : 1 - in((1 - t) * 2) * 0.5f;
}
float Out(float (*in)(float), float t) {
    return 1 - in(1 - t);
}

float InSine(float t) {
    return 1 - std::cos(t * kPi / 2);
}
float InQuad(float t) {
    return t * t;
}
float InCubic(float t) {
    return t * t * t;
}
float InQuart(float t) {
    return t * t * t * t;
}
float InQuint(float t) {
    return t * t * t * t * t;
}
float InExpo(float t) {
    // At 0 the bare power would give 2^-10, about 0.001, instead of 0.
    return t <= 0 ? 0 : std::pow(2.0f, 10 * (t - 1));
}
float InCirc(float t) {
    return 1 - std::sqrt(std::max(0.0f, 1 - t * t));
}
float InElastic(float t) {
    if (t <= 0 || t >= 1) return t <= 0 ? 0.0f : 1.0f;
    // The quarter-period shift makes the sine -1 at t = 1, so the swing arrives at 1.
    const float p = 0.3f, s = p / 4;
    t -= 1;
    return -(std::pow(2.0f, 10 * t) * std::sin((t - s) * 2 * kPi / p));
}
float InBack(float t) {
    // Below 0 until t is about 0.63: t = 0.5 gives about -0.088.
    return t * t * ((kBack + 1) * t - kBack);
}
float InBounce(float t) {
    return 1 - OutBounce(1 - t);
}

using Fn = float (*)(float);
constexpr Fn kIn[10] = {InSine, InQuad, InCubic, InQuart, InQuint, InExpo, InCirc, InElastic, InBack, InBounce};
constexpr std::string_view kFamily[10] = {"Sine", "Quad", "Cubic",   "Quart", "Quint",
                                          "Expo", "Circ", "Elastic", "Back",  "Bounce"};
}  // namespace

float Easing::Evaluate(Ease ease, float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    int n = static_cast<int>(ease == Ease::Unset ? kDefault : ease);
    if (n <= 1 || n > 31) return t;
    // OutQuad is 6: family 4 / 3 = 1 (Quad), kind 4 % 3 = 1 (out), so t = 0.5 gives 1 - 0.25 =
    // 0.75.
    int family = (n - 2) / 3, kind = (n - 2) % 3;
    Fn in = kIn[family];
    if (family == 9 && kind == 1) return OutBounce(t);
    switch (kind) {
        case 0:
            return in(t);
        case 1:
            return Out(in, t);
        default:
            return InOut(in, t);
    }
}

Ease Easing::FromInt(int value) {
    if (value < 0 || value > 31) {
        Log::Warning("Unknown ease " + std::to_string(value) + ", using the default curve");
        return Ease::Unset;
    }
    return static_cast<Ease>(value);
}

std::string_view Easing::Name(Ease ease) {
    // survives Engine::Reset: the ease kinds' names, the same in every run
    static std::string names[32];
    int n = static_cast<int>(ease);
    if (n < 0 || n > 31) return "Unset";
    // Each name is built once and then left alone, so the returned view stays valid.
    if (names[n].empty()) {
        if (n == 0)
            names[n] = "Unset";
        else if (n == 1)
            names[n] = "Linear";
        else {
            static const char* kinds[3] = {"In", "Out", "InOut"};
            names[n] = std::string(kinds[(n - 2) % 3]) + std::string(kFamily[(n - 2) / 3]);
        }
    }
    return names[n];
}

}  // namespace engine
