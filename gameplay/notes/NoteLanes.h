#pragma once
// Where the notes are drawn this run: the x of each lane's centre on the lane plane and the
// camera that renders the notes. The touch input and the note views manager set them when the
// play scene is built; the note views read them to place switch ends and to clip against the
// screen, so the views need nothing from the input above them.
#include <array>

#include "engine/core/Object.h"
#include "engine/core/ResetRegistrar.h"

namespace engine {
class Camera;
}

struct NoteLanes {
    static inline std::array<float, 3> X{};
    static inline engine::WeakRef<engine::Camera> RenderCamera;

    static void ResetStatics() {
        X = {};
        RenderCamera.reset();
    }
};

// A fresh scene after Engine::Reset.
inline const engine::ResetRegistrar kResetNoteLanes([] { NoteLanes::ResetStatics(); });
