#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"

namespace engine {
namespace {

// One frame of a busy screen: ten fingers down, each with eight samples of history (nine
// moves since the previous frame), fed, polled and read back.
void BM_Poll10Touches8History(benchmark::State& state) {
    Engine::Get().Reset();
    for (int f = 0; f < 10; ++f) Input::FeedDown(PointerSource::Script, f, {float(f) * 100, 100}, 0);
    Input::Poll();
    double t = 0;
    for (auto _ : state) {
        t += 1.0 / 60;
        for (int f = 0; f < 10; ++f)
            for (int s = 0; s < 9; ++s)
                Input::FeedMove(PointerSource::Script, f, {float(f) * 100 + s, 100.0f + s}, t + s * 0.001);
        Input::Poll();
        float sum = 0;
        for (const Touch& touch : Input::touches()) {
            sum += touch.position.x;
            for (const TouchSample& h : touch.history) sum += h.position.y;
        }
        benchmark::DoNotOptimize(sum);
    }
    if (Input::touchCount() != 10 || Input::GetTouch(0).history.size() != 8) state.SkipWithError("unexpected shape");
    Engine::Get().Reset();
}
BENCHMARK(BM_Poll10Touches8History);

}  // namespace
}  // namespace engine
