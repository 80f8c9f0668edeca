#pragma once
// The interface click sound, played by the app shell's audio manager. The foundation cannot
// reach the shell, so the shell fills this hook when its audio manager starts; until then a
// click is silent.
#include <functional>
#include <utility>

#include "engine/core/ResetRegistrar.h"

class UIAudioHook {
public:
    static void SetPlayClick(std::function<void()> playClick) { playClick_ = std::move(playClick); }
    static void PlayClick() {
        if (playClick_) playClick_();
    }

private:
    static inline std::function<void()> playClick_;
    // A fresh game after Engine::Reset: silent until an audio manager starts again.
    static inline const engine::ResetToInitial kResetStatics{playClick_};
};
