#pragma once
// The engine's sample play field: three lanes in perspective on a dark ground, the perfect
// line, and a few notes sliding towards the camera. Used by the sample scene and its saved
// frame under docs/.
namespace engine {
class Camera;
namespace samples {

struct LaneDemo {
    Camera* camera = nullptr;
    int noteCount = 0;
};

// Builds the scene in the active scene. Notes move on the per-frame hooks (scaled time).
LaneDemo BuildLaneDemo();

}  // namespace samples
}  // namespace engine
