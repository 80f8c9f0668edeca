#pragma once
// Copies of template scene objects handed out by a text tag. An inactive copy is free: the
// taker activates it and gives it back by deactivating it. Copies are made in advance when
// the pooler is initialised, so play takes objects without making them.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"

struct ObjectPoolItem {
    engine::Prefab objectToPool;  // the template to copy
    int amountToPool = 0;         // copies made at initialisation
    bool shouldExpand = false;    // make another copy when none is free
    std::string poolName;         // the tag copies are asked for by
    std::string poolGroup;        // optional group, see Initialize
};

struct ObjectPoolObject {
    engine::WeakRef<engine::GameObject> gameObject;
    const ObjectPoolItem* templateItem = nullptr;
    // The frame in which the copy was last handed out. A copy handed out but not yet
    // activated by its taker is not free for the rest of that frame, so one copy never goes
    // to two takers.
    int64_t handedOutFrame = -1;
    // Handed out since the last initialisation: a forced hide leaves it to its taker.
    bool handedOut = false;
};

class SimpleObjectPooler : public engine::Component {
public:
    // Scene values.
    bool _manualInit = false;
    std::vector<ObjectPoolItem> itemsToPool;
    bool forceHide = false;
    engine::Vector3 initialPosition{};

    // Builds the pools. With a set of groups, templates whose group is set and not in it get
    // no copies in advance (they can still be made on demand).
    void Initialize(const std::optional<std::set<std::string>>& poolGroups = std::nullopt);
    // Builds the pools with no more copies of a tag in advance than `atMost` gives it (and never
    // more than its item's amount); a tag it does not name gets none. They can still grow on
    // demand. For pools sized to what a song can show at once.
    void Initialize(const std::map<std::string, int, std::less<>>& atMost);
    // A free copy of the tag (inactive; the caller activates it), a new copy, or null.
    // Takes a view so that callers with constant tags allocate nothing per request.
    engine::GameObject* GetPooledObject(std::string_view objectTag);

    const std::vector<ObjectPoolObject>& pooledObjects() const { return pooledObjects_; }
    size_t CountOf(const std::string& tag) const;

protected:
    void Start() override;
    void Update() override;

private:
    // `amountOf` gives the copies to make in advance of an item, or -1 for none and no pool.
    template <typename AmountOf>
    void Build(AmountOf amountOf);
    engine::GameObject* CreateAndAddObject(const ObjectPoolItem& item, const std::string& key, bool activeState,
                                           int index);
    void HideAllObjects();

    std::vector<ObjectPoolObject> pooledObjects_;
    std::map<std::string, std::vector<size_t>, std::less<>> _poolNames;  // indices into pooledObjects_
    std::map<std::string, const ObjectPoolItem*, std::less<>> _templateLookup;
    int64_t hideAtFrame_ = -1;  // the frame of a pending forced hide
};
