#pragma once
// The fail effects of the switch notes: a holding view of the note's kind placed inside the
// effect redraws the missed note's path, flat, in the fail colour, and the effect's clip
// shakes it. SwitchTapFailV2_RoundJoin serves "SwitchNoteTouchFail", SwitchTapFail_MultipleV2
// "SwitchMultipleNoteTouchFail"; SwitchTapFail is the first generation's.
#include "content/ConfigNote.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/Animator.h"
#include "gameplay/effects/NoteTapEffect.h"
#include "gameplay/effects/NoteTapFailEffectTween.h"
#include "gameplay/notes/switch/SwitchNoteTapView.h"
#include "gameplay/notes/switch/SwitchNoteTapViewV2_RoundJoin.h"
#include "gameplay/notes/switch/SwitchNoteTapView_MultipleV2.h"

template <typename TView>
class SwitchTapFailBase : public NoteTapEffect {
public:
    // Scene values.
    engine::WeakRef<TView> _switchNoteTapView;
    engine::Color _failColor{1.0f, 0.25f, 0.3f, 0.8f};
    engine::WeakRef<engine::Animator> _anim;
    engine::WeakRef<engine::Transform> _animHolder;

    void Run(engine::Vector3 position, float size, bool playAnim, float speed, const ConfigNote* data) override {
        NoteTapEffect::Run(position, size, playAnim, speed, data);
        if (TView* view = _switchNoteTapView.get()) {
            view->Data = data;
            view->Initialize();
            view->SetUp(speed, data ? data->Duration : 0.0f);
            view->SetColor(_failColor);
        }
        if (engine::Transform* holder = _animHolder.get()) holder->SetLocalPosition(engine::Vector3::zero());
        if (playAnim)
            if (engine::Animator* anim = _anim.get()) {
                anim->SetEnabled(true);
                NoteTapFailEffectTween::PlayClip(anim);
            }
    }
};

class SwitchTapFailV2_RoundJoin : public SwitchTapFailBase<SwitchNoteTapViewV2_RoundJoin> {};

class SwitchTapFail_MultipleV2 : public SwitchTapFailBase<SwitchNoteTapView_MultipleV2> {
public:
    // The redrawn path's segments go back to their pool with the effect.
    void OnUnused() override;
};

class SwitchTapFail : public SwitchTapFailBase<SwitchNoteTapView> {};
