#pragma once
// The move the loading scene carries out; set by whoever loads the loading scene.
#include <cstdint>

enum class LoadingType : int32_t {
    Splash_To_Home = 0,
    Splash_To_ActionPhase = 1,
    Home_To_ActionPhase = 2,
    ActionPhase_To_Home = 3,
    Reload_ActionPhase = 4,
};
