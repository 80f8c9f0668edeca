#pragma once
// The keyboard's view of the play scene: tells the keyboard fingers where the three lanes'
// perfect points are on screen (through the note camera, again whenever they move) and which
// finger the arrows swipe: the finger of the lane whose note is nearest the perfect line. A
// hold's note counts by its tail while it is held, so a hold ending on one lane as a note
// starts on another gives the swipe to the lane whose moment is nearer. The key map is in
// docs/keys.md.
#include <array>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class NoteViewsManager;
namespace engine {
class Camera;
class Transform;
}  // namespace engine

class KeyboardLanes : public engine::Component {
public:
    // Scene values.
    engine::WeakRef<engine::Camera> _camera;
    std::array<engine::WeakRef<engine::Transform>, 3> _perfectPoints;
    engine::WeakRef<NoteViewsManager> _noteViews;

    // The lane (0 to 2) of the active note nearest the perfect line; -1 without one.
    int NearestLane() const;
    // The perfect points on screen now; false without a camera or a point.
    bool LaneScreenPoints(std::array<engine::Vector2, 3>& out) const;

protected:
    void OnEnable() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    void Publish();

    // What the published points were projected from: while none of it changes (the usual
    // frame), the points are the same and are not projected again.
    // The camera, its pose's version, the three points and theirs, the camera's projection
    // settings (bit for bit) and the screen size, as one row of words compared at once.
    using Projection = std::array<uint64_t, 13>;
    bool ProjectionNow(Projection& out) const;

    std::array<engine::Vector2, 3> _published{};
    Projection _publishedFrom{};
    bool _hasPublished = false;
};
