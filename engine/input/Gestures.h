#pragma once
// The gesture layer's view of the fingers: each finger that went down while the layer runs,
// from its down to its lift. ClearFingers forgets them all, and the fingers that are still
// down stay forgotten until they lift, so a touch that began in one scene does nothing in
// the next. The layer clears itself whenever a scene has loaded.
//
// There is no layer until Create() is called; Instance() is null until then.
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct GestureFinger {
    int fingerId = 0;
    Vector2 startPosition;  // pixels, y up
    Vector2 position;
    double startTime = 0;
};

class Gestures {
public:
    static Gestures* Instance();
    static Gestures& Create();
    static void Destroy();

    const std::vector<GestureFinger>& Fingers() const { return fingers_; }
    void ClearFingers();

    // Engine internals: after every input poll, and on Engine::Reset.
    static void AfterPoll();
    static void Reset();

private:
    Gestures() = default;
    void Track();

    std::vector<GestureFinger> fingers_;
    std::vector<int> ignored_;  // fingers down when the layer was cleared
    int sceneListener_ = 0;
};

}  // namespace engine
