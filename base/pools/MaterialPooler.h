#pragma once
// Named clones of template materials handed out by tag, each with an in-use flag, and taken
// back by name. Clones are made when the component starts; a tag whose clones are all in use
// grows by one clone per request.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

struct MaterialPoolItem {
    engine::MaterialPtr materialToPool;  // the material to clone
    int amountToPool = 0;                // clones made at initialisation
    std::string poolName;                // the tag clones are asked for by
};

struct MaterialPoolObject {
    engine::MaterialPtr material;
    const MaterialPoolItem* templateItem = nullptr;
    bool inUse = false;
};

class MaterialPooler : public engine::Component {
public:
    // Scene value.
    std::vector<MaterialPoolItem> itemsToPool;

    // A clone of the tag marked in use (a new one when all are in use), or null for a tag
    // that no template has.
    engine::MaterialPtr GetPooledMaterial(const std::string& materialTag);
    // Marks the first clone of the same name as free; nothing when none matches.
    void ReturnPooledMaterial(const engine::MaterialPtr& material);

    const std::vector<MaterialPoolObject>& pooledObjects() const { return pooledObjects_; }

protected:
    void Start() override;
    void Initialize();

private:
    static engine::MaterialPtr CreateAndAddMaterial(const MaterialPoolItem& item, int index);

    std::vector<MaterialPoolObject> pooledObjects_;
    int _runtimeCount = 1000;  // the number of the next clone made on demand
};
