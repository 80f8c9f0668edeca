#include <benchmark/benchmark.h>

#include "base/pools/SimpleObjectPooler.h"
#include "engine/core/Engine.h"
#include "engine/core/Templates.h"

// GetPooledObject over a tag of 300 copies of which all but the last few are busy: the
// linear scan's worst realistic case during a dense chart. Within one frame the free copies
// are taken first, then every request scans the whole tag and finds none.
static void BM_GetPooledObjectMostlyBusy(benchmark::State& state) {
    engine::Engine::Get().Reset();
    engine::Templates::Register("BenchNote", [](engine::Transform* p) { return engine::GameObject::Create("n", p); });
    auto* pooler = engine::GameObject::Create("Pooler")->AddComponent<SimpleObjectPooler>();
    pooler->_manualInit = true;
    pooler->itemsToPool = {{{"BenchNote"}, 300, false, "StandardNote", ""}};
    pooler->Initialize();
    const auto& objects = pooler->pooledObjects();
    for (size_t i = 0; i + 5 < objects.size(); ++i) objects[i].gameObject->SetActive(true);
    for (auto _ : state) {
        engine::GameObject* go = pooler->GetPooledObject("StandardNote");
        benchmark::DoNotOptimize(go);
    }
    engine::Engine::Get().Reset();
}
BENCHMARK(BM_GetPooledObjectMostlyBusy);
