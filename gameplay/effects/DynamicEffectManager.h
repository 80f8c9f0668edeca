#pragma once
// Shows the pooled particle effects of stage and mini notes, at once or through its
// frame-delayed queue. Its pooler's tags are the EffectName string ids.
#include <string>
#include <vector>

#include "base/pools/SimpleObjectPooler.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "gameplay/effects/EffectCreateRequest.h"

class BaseEffect;

class DynamicEffectManager : public engine::Component {
public:
    // Scene value.
    engine::WeakRef<SimpleObjectPooler> _pooler;

    DynamicEffectManager();

    void Show_Delay(const std::string& effectName, engine::Vector3 position, int delayFrames);
    // The effect shown now, or null when its pool has none free.
    BaseEffect* Show(const std::string& effectName, engine::Vector3 position);

    const std::vector<EffectCreateRequest>& PendingRequests() const { return _createEffectRequests; }

protected:
    void Update() override;

private:
    std::vector<EffectCreateRequest> _createEffectRequests;
};
