/*
 * Shows pooled effects by name, either at once or after a number of frames. Delayed requests wait
 * in a queue that Update works through, calling the same Show, and the component sleeps while the
 * queue is empty.
 */
#include "gameplay/effects/DynamicEffectManager.h"

#include "engine/core/GameObject.h"
#include "gameplay/effects/BaseEffect.h"
#include "gameplay/effects/EffectRequestQueue.h"

DynamicEffectManager::DynamicEffectManager() {
    _createEffectRequests.reserve(EFFECT_QUEUE_RESERVE);
}

void DynamicEffectManager::Show_Delay(const std::string& effectName, engine::Vector3 position, int delayFrames) {
    EffectCreateRequest request;
    request.numOfDelayFrames = delayFrames;
    request.effectName = effectName;
    request.position = position;
    _createEffectRequests.push_back(request);
    // Update puts itself to sleep on an empty queue, so without this call a new request could sit
    // unprocessed.
    WakeUpdate();
}

void DynamicEffectManager::Update() {
    // Nothing queued: the next request wakes it.
    if (_createEffectRequests.empty()) return SleepUpdate();
    RunEffectRequestPass(_createEffectRequests,
                         [this](const EffectCreateRequest& r) { Show(r.effectName, r.position); });
}

BaseEffect* DynamicEffectManager::Show(const std::string& effectName, engine::Vector3 position) {
    SimpleObjectPooler* pooler = _pooler.get();
    if (!pooler) return nullptr;
    engine::GameObject* object = pooler->GetPooledObject(effectName);
    if (!object) return nullptr;
    auto* effect = object->GetComponent<BaseEffect>();
    if (!effect) return nullptr;
    // The object is activated before Show places it and starts its particles.
    effect->OnUse();
    effect->Show(position);
    return effect;
}
