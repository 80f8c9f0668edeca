#pragma once
// Effect ids of the play scene. The string ids name pooled particle effects (they are the
// pool tags of the dynamic effect pooler and the names of their templates); the int ids
// 1 to 16 name the fixed scene effects of StaticEffectManager, in the order of its table.

struct EffectName {
    // Pooled particle effects.
    static constexpr const char* EndStageEffect = "1";  // a completed stage note
    static constexpr const char* NoteTapEffect = "2";
    static constexpr const char* NoteMiniEffect = "3";  // a tapped mini note
    static constexpr const char* FlashEffect = "101";
    static constexpr const char* StarLightEffect = "102";
    static constexpr const char* StarBigLightEffect = "103";

    // Fixed scene effects.
    static constexpr int SwipeUp_lightUp = 1;
    static constexpr int SwipeDown_lightDown = 2;
    static constexpr int SwipeRight_lightRight = 3;
    static constexpr int SwipeLeft_lightRight = 4;
    static constexpr int Hold_manyRingsLeft = 5;
    static constexpr int Hold_manyRingsRight = 6;
    static constexpr int Hold_3waves_center = 7;
    static constexpr int Hold_manyRingsLight2_center = 8;
    static constexpr int Hold_manyRingsLight1_center = 9;
    static constexpr int Hold_fullRingsCenter = 10;
    static constexpr int Normal_center = 11;
    static constexpr int Finish_aRing_center = 12;
    static constexpr int Finish_manyRings_center = 13;
    static constexpr int Double_right = 14;
    static constexpr int Double_left = 15;
    static constexpr int Double_2Lights_2sides = 16;
    static constexpr int STATIC_EFFECT_COUNT = 16;
};
