/*
 * While enabled, gives the keyboard touches two things: the screen positions of the three perfect
 * points, and a callback that picks the lane for arrow swipes. Every LateUpdate first compares a
 * key of the projection's inputs with the last one, and projects again only when it differs. The
 * points are then handed over if they changed too. Disabling withdraws both and forgets what was
 * published, so the next enable publishes afresh.
 */
#include "gameplay/input/KeyboardLanes.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include "content/ConfigNote.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/input/KeyboardTouches.h"
#include "engine/render/Camera.h"
#include "gameplay/input/NoteViewsManager.h"
#include "gameplay/notes/NoteViewBase.h"

int KeyboardLanes::NearestLane() const {
    const NoteViewsManager* views = _noteViews.get();
    if (!views) return -1;
    int lane = -1;
    float nearest = std::numeric_limits<float>::max();
    for (const engine::WeakRef<NoteViewBase>& ref : views->ActiveNotes()) {
        NoteViewBase* view = ref.get();
        const ConfigNote* note = view ? view->Data() : nullptr;
        if (!note || note->Lane < 0 || note->Lane > 2) continue;
        const NoteState state = view->State();
        if (state != NoteState::Moving && state != NoteState::Holding && state != NoteState::MovingAndWaitingForSwipe)
            continue;
        // A held note's next moment is the end of its hold: the distance its tail still has
        // to travel to the line.
        const float z = state == NoteState::Holding
                            ? std::max(0.0f, note->Duration - view->LifeTime().TotalHolding()) * view->Speed()
                            : view->DepthZ();
        // The distance is absolute, so a note just past the line competes with one just before it,
        // and on a tie the earlier in the list wins. A hold of 2.0 held for 1.5 at speed 10 counts
        // as 5, so a moving note at depth -3 is chosen over it.
        if (std::fabs(z) < nearest) {
            nearest = std::fabs(z);
            lane = note->Lane;
        }
    }
    return lane;
}

bool KeyboardLanes::LaneScreenPoints(std::array<engine::Vector2, 3>& out) const {
    const engine::Camera* camera = _camera.get();
    if (!camera) return false;
    for (size_t lane = 0; lane < out.size(); ++lane) {
        const engine::Transform* point = _perfectPoints[lane].get();
        if (!point) return false;
        const engine::Vector3 screen = camera->WorldToScreenPoint(point->position());
        out[lane] = {screen.x, screen.y};
    }
    return true;
}

void KeyboardLanes::OnEnable() {
    // Held weakly because the chooser can outlive this component; it then answers -1.
    engine::WeakRef<KeyboardLanes> self = this;
    engine::KeyboardTouches::SetSwipeLaneChooser([self] { return self ? self->NearestLane() : -1; });
    _hasPublished = false;
    Publish();
}

void KeyboardLanes::LateUpdate() {
    // The window may be resized at any frame.
    Publish();
}

void KeyboardLanes::OnDisable() {
    engine::KeyboardTouches::SetSwipeLaneChooser({});
    engine::KeyboardTouches::ResetLanePositions();
    _hasPublished = false;
}

bool KeyboardLanes::ProjectionNow(Projection& out) const {
    const engine::Camera* camera = _camera.get();
    if (!camera) return false;
    const auto bits = [](float f) { return static_cast<uint64_t>(std::bit_cast<uint32_t>(f)); };
    const auto pair = [](uint64_t high, uint64_t low) { return (high << 32) | low; };
    // The words are 2 for the camera, 6 for the points and 5 for settings and screen size, which
    // fills the 13 of Projection. A new input needs a larger array.
    size_t i = 0;
    out[i++] = reinterpret_cast<uintptr_t>(camera);
    out[i++] = camera->transform()->worldVersion();
    for (size_t lane = 0; lane < _perfectPoints.size(); ++lane) {
        const engine::Transform* point = _perfectPoints[lane].get();
        if (!point) return false;
        out[i++] = reinterpret_cast<uintptr_t>(point);
        out[i++] = point->worldVersion();
    }
    out[i++] = pair(camera->orthographic ? 1 : 0, bits(camera->orthographicSize));
    out[i++] = pair(bits(camera->fieldOfView), bits(camera->minAspect));
    out[i++] = pair(bits(camera->rect.x), bits(camera->rect.y));
    out[i++] = pair(bits(camera->rect.width), bits(camera->rect.height));
    out[i++] = pair(static_cast<uint32_t>(engine::Screen::width()), static_cast<uint32_t>(engine::Screen::height()));
    return true;
}

void KeyboardLanes::Publish() {
    Projection from;
    if (!ProjectionNow(from)) return;
    if (_hasPublished && from == _publishedFrom) return;
    std::array<engine::Vector2, 3> points;
    if (!LaneScreenPoints(points)) return;
    // Stored even when the points turn out equal, so that the next frame stops at the key and does
    // not project again.
    _publishedFrom = from;
    if (_hasPublished && points == _published) return;
    _published = points;
    _hasPublished = true;
    engine::KeyboardTouches::SetLanePositions(points);
}
