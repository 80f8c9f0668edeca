#include "base/pools/MaterialPooler.h"

#include "base/core/MyDebug.h"
#include "engine/core/GameObject.h"

void MaterialPooler::Start() {
    Initialize();
}

void MaterialPooler::Initialize() {
    pooledObjects_.clear();
    for (size_t i = 0; i < itemsToPool.size(); ++i) {
        const MaterialPoolItem& item = itemsToPool[i];
        if (item.poolName.empty()) {
            MyDebug::Error("Empty poolName for " + gameObject()->name() + " - item index = " + std::to_string(i));
            continue;
        }
        if (!item.materialToPool) continue;
        for (int n = 0; n < item.amountToPool; ++n)
            pooledObjects_.push_back({CreateAndAddMaterial(item, n), &item, false});
    }
}

engine::MaterialPtr MaterialPooler::CreateAndAddMaterial(const MaterialPoolItem& item, int index) {
    return engine::Material::Instantiate(*item.materialToPool,
                                         item.materialToPool->name() + "-Clone-" + std::to_string(index));
}

engine::MaterialPtr MaterialPooler::GetPooledMaterial(const std::string& materialTag) {
    for (MaterialPoolObject& pooled : pooledObjects_) {
        if (!pooled.inUse && pooled.templateItem && pooled.templateItem->poolName == materialTag) {
            pooled.inUse = true;
            return pooled.material;
        }
    }
    for (const MaterialPoolItem& item : itemsToPool) {
        if (item.poolName != materialTag || item.poolName.empty() || !item.materialToPool) continue;
        engine::MaterialPtr clone = CreateAndAddMaterial(item, _runtimeCount);
        ++_runtimeCount;
        pooledObjects_.push_back({clone, &item, true});
        return clone;
    }
    return nullptr;
}

void MaterialPooler::ReturnPooledMaterial(const engine::MaterialPtr& material) {
    if (!material) return;
    for (MaterialPoolObject& pooled : pooledObjects_) {
        if (pooled.material && pooled.material->name() == material->name()) {
            pooled.inUse = false;
            return;
        }
    }
}
