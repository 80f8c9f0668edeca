#pragma once
// The holding view of a multi-lane switch note: a flat copy of the note's segment chain,
// built once per note and shown while the note is held; its segments hide what has passed
// the hold point themselves. A long first rest starts with the sprite head, and the last
// segment is always the sprite tail (with its arrow for a switch-swipe).
//
// A note view's own holding view may be laid out when it is first drawn instead of at its
// SetUp (LayOutWhenDrawn): while the process draws nothing the segments are then never laid
// out, and the hold point it is given is kept for them.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "gameplay/notes/IHoldNoteTapView.h"
#include "gameplay/notes/switch/SwitchSubPool.h"
#include "gameplay/notes/switch/TrimSubSwitchNoteViewV2.h"

class ConfigNote;
class TrimSubSwitchNoteViewV2_SpriteHead;
class TrimSubSwitchNoteViewV2_SpriteTail;

class SwitchNoteTapView_MultipleV2 : public IHoldNoteTapView {
public:
    // A first rest longer than three note lengths is drawn by the sprite head.
    static constexpr float SPRITE_HEAD_MIN_LENGTH = 4.24017f;
    // The holding view lies flat.
    static constexpr float FLAT_SCALE_Y = 0.001f;

    // Scene values.
    SwitchSubPool<TrimSubSwitchNoteViewV2> _templateOfSub;
    engine::WeakRef<TrimSubSwitchNoteViewV2_SpriteHead> _subSpriteHead;
    engine::WeakRef<TrimSubSwitchNoteViewV2_SpriteTail> _subSpriteTail;

    // The note drawn (the note view's normalised copy); set before SetUp.
    const ConfigNote* Data = nullptr;
    // Set by the note view that owns it (its Data lives as long as the note): while the
    // process draws nothing, SetUp leaves the segments to LayOutPending.
    bool LayOutWhenDrawn = false;

    SwitchNoteTapView_MultipleV2() { _subs.reserve(10); }

    void SetUp(float speed, float duration) override;
    void UpdateViewLength(float remainTime) override;
    void SetHidePoint(float rate, engine::Vector3 point);
    void SetColor(engine::Color color);
    // Gives every segment back: recycled (the sprite segments return their materials) and
    // hidden. The note view calls it when its note is released.
    void Release();
    // Lays out the segments a SetUp left for later (nothing when there are none).
    void LayOutPending();

    // The segments, laid out first if they were left for later.
    const std::vector<engine::WeakRef<TrimSubSwitchNoteViewV2>>& Subs() {
        LayOutPending();
        return _subs;
    }
    bool IsMade3DModel() const { return _isMade3DModel; }
    bool IsLayoutPending() const { return _layoutPending; }

protected:
    void Start() override;
    void HideAll();
    void Build();

    std::vector<engine::WeakRef<TrimSubSwitchNoteViewV2>> _subs;
    float _speed = 0.0f;
    float _duration = 0.0f;
    bool _isMade3DModel = false;
    bool _layoutPending = false;
    // The hold point last given, applied to segments laid out after it.
    bool _hasHidePoint = false;
    float _hideRate = 0.0f;
    engine::Vector3 _hidePoint{};
};
