// Frame cost of 500 running tweens and sequences of mixed kinds.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

using namespace engine;

static void BM_FiveHundredMixedTweens(benchmark::State& state) {
    Engine::Get().Reset();
    std::vector<float> values(100);
    // Each pass starts four endlessly looping tweens and one looping sequence, so 100 passes give
    // the 500.
    for (int i = 0; i < 100; ++i) {
        auto* go = GameObject::Create("t");
        auto* sprite = go->AddComponent<SpriteRenderer>();
        Transform* tr = go->transform();
        Tweens::Move(tr, {1, 2, 3}, 2.0f)->SetLoops(-1, LoopType::Yoyo)->SetEase(Ease::InOutSine);
        Tweens::Rotate(tr, {0, 360, 0}, 1.5f, RotateMode::FastBeyond360)->SetLoops(-1);
        Tweens::Fade(sprite, 0.2f, 0.7f)->SetLoops(-1, LoopType::Yoyo)->SetEase(Ease::OutBounce);
        // The index is copied because the callback runs after this loop has ended; the vector is
        // held by reference, so it must outlive the tween's last update.
        Tweens::Value(0.0f, 1.0f, 3.0f, [&values, i](float v) { values[i] = v; })
            ->SetLoops(-1)
            ->SetEase(Ease::OutElastic);
        // One cycle lasts 0.7 s: 0.3 s of scaling with the colour change alongside, a 0.1 s pause,
        // 0.3 s scaling back, then the callback.
        auto s = Tweens::NewSequence();
        s->Append(Tweens::Scale(tr, 1.5f, 0.3f))
            ->Join(Tweens::Color(sprite, Color::red(), 0.3f))
            ->AppendInterval(0.1f)
            ->Append(Tweens::Scale(tr, 1.0f, 0.3f))
            ->AppendCallback([] {})
            ->SetLoops(-1);
    }
    // One whole frame runs untimed, keeping first-frame work out of the measurement.
    Engine::Get().StepFrame(1.0f / 60);
    for (auto _ : state) TweenManager::Get().Update();  // one frame's tween pass
    // Read before the closing Reset, so it reports what the timed passes left running.
    state.counters["tweens"] = Tweens::ActiveCount();
    Engine::Get().Reset();
}
BENCHMARK(BM_FiveHundredMixedTweens)->Unit(benchmark::kMicrosecond);
