#pragma once
// A note tapped, then swiped in its direction (the four straight and the four diagonal
// swipes). After the tap it keeps moving and can still be missed at the missing point.
#include <vector>

#include "engine/core/Object.h"
#include "gameplay/notes/NoteViewBase.h"

namespace engine {
class SpriteRenderer;
class Transform;
}  // namespace engine

class NoteViewSwipe : public NoteViewBase {
public:
    // Scene values.
    std::vector<engine::WeakRef<engine::SpriteRenderer>> _spriteRenderers;
    engine::WeakRef<engine::Transform> _normalHolder;
    engine::WeakRef<engine::Transform> _touchedHolder;

    void OnUnused() override;
    void ActiveMesh() override;
    void InActiveMesh() override;
    void GenerateMesh() override;
    bool OnInputTap(engine::Vector3 worldPosition) override;
    bool OnInputSwipe(NoteSwipeDirection direction) override;
    void BeforeShowFailEffect(bool playAni) override;

    bool IsTouched() const { return _isTouched; }

protected:
    void SetTouched(bool yes);

    bool _isTouched = false;
};
