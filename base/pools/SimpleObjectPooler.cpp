#include "base/pools/SimpleObjectPooler.h"

#include <algorithm>

#include "base/core/MyDebug.h"
#include "engine/core/Time.h"

void SimpleObjectPooler::Start() {
    if (!_manualInit) Initialize();
}

void SimpleObjectPooler::Initialize(const std::optional<std::set<std::string>>& poolGroups) {
    Build([&poolGroups](const ObjectPoolItem& item) {
        if (poolGroups && !item.poolGroup.empty() && !poolGroups->count(item.poolGroup)) return -1;
        return item.amountToPool;
    });
}

void SimpleObjectPooler::Initialize(const std::map<std::string, int, std::less<>>& atMost) {
    Build([&atMost](const ObjectPoolItem& item) {
        const auto it = atMost.find(item.poolName);
        if (it == atMost.end()) return -1;
        return std::min(item.amountToPool, std::max(it->second, 0));
    });
}

template <typename AmountOf>
void SimpleObjectPooler::Build(AmountOf amountOf) {
    pooledObjects_.clear();
    _poolNames.clear();
    _templateLookup.clear();
    for (size_t i = 0; i < itemsToPool.size(); ++i) {
        const ObjectPoolItem& item = itemsToPool[i];
        if (item.poolName.empty()) {
            MyDebug::Error("Empty poolName for " + name() + " - item index = " + std::to_string(i));
            continue;
        }
        _templateLookup.emplace(item.poolName, &item);  // the first template of a tag wins
        const int amount = amountOf(item);
        if (amount < 0) continue;
        _poolNames[item.poolName];
        for (int n = 0; n < amount; ++n) CreateAndAddObject(item, item.poolName, forceHide, n);
    }
    // Copies made active are hidden five frames later.
    hideAtFrame_ = forceHide ? engine::Time::frameCount() + 5 : -1;
    if (hideAtFrame_ >= 0) WakeUpdate();
}

engine::GameObject* SimpleObjectPooler::CreateAndAddObject(const ObjectPoolItem& item, const std::string& key,
                                                           bool activeState, int index) {
    // An inactive copy is built inactive: it wakes when its taker activates it.
    engine::GameObject* copy = item.objectToPool.Instantiate(transform(), activeState);
    if (!copy) return nullptr;  // the template registry already logged the missing name
    copy->SetName(index >= 0 ? item.objectToPool.name + "-Clone-" + std::to_string(index) : item.objectToPool.name);
    copy->SetActive(activeState);
    copy->transform()->SetLocalPosition(initialPosition);
    pooledObjects_.push_back({copy, &item});
    _poolNames[key].push_back(pooledObjects_.size() - 1);
    return copy;
}

engine::GameObject* SimpleObjectPooler::GetPooledObject(std::string_view objectTag) {
    const int64_t frame = engine::Time::frameCount();
    if (auto it = _poolNames.find(objectTag); it != _poolNames.end()) {
        for (size_t index : it->second) {
            ObjectPoolObject& entry = pooledObjects_[index];
            engine::GameObject* go = entry.gameObject.get();
            if (!go || go->activeSelf() || entry.handedOutFrame == frame) continue;
            entry.handedOutFrame = frame;
            entry.handedOut = true;
            return go;
        }
    }
    auto t = _templateLookup.find(objectTag);
    if (t == _templateLookup.end() || !t->second->shouldExpand) return nullptr;
    engine::GameObject* made = CreateAndAddObject(*t->second, std::string(objectTag), false, -1);
    if (made) {
        pooledObjects_.back().handedOutFrame = frame;
        pooledObjects_.back().handedOut = true;
    }
    return made;
}

size_t SimpleObjectPooler::CountOf(const std::string& tag) const {
    auto it = _poolNames.find(tag);
    return it == _poolNames.end() ? 0 : it->second.size();
}

void SimpleObjectPooler::Update() {
    // No hide pending: nothing to do until Initialize asks for one.
    if (hideAtFrame_ < 0) return SleepUpdate();
    if (engine::Time::frameCount() < hideAtFrame_) return;
    hideAtFrame_ = -1;
    HideAllObjects();
}

void SimpleObjectPooler::HideAllObjects() {
    // Copies handed out since the pools were built belong to their takers now.
    for (auto& entry : pooledObjects_)
        if (auto* go = entry.gameObject.get(); go && !entry.handedOut) go->SetActive(false);
}
