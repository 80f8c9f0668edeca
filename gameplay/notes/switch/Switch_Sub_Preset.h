#pragma once
// Tuning of one kind of switch-note segment: how far its mesh reaches past the visible part
// and how much it overlaps its neighbours. A value counts only when it is greater than 0.
// LengthExtend, Min, SlideX and ShaderDiagonal are kept with the asset but not read.
#include <memory>

struct Switch_Sub_Preset {
    float ShaderFirstStraight = 1.6f;
    float JoinOffset = 0.4f;
    float TrimBottom = 1.5f;
    float TrimTop = 0.5f;
    float JoinBottom = 0.5f;
    float JoinTop = 0.5f;
    float LengthExtend = 1.0f;
    float Min = 1.2f;
    float SlideX = 1.07f;
    float ShaderDiagonal = 0.71f;

    // The value when it counts, else 0.
    static float Positive(float v) { return v > 0.0f ? v : 0.0f; }
};

using Switch_Sub_PresetPtr = std::shared_ptr<const Switch_Sub_Preset>;
