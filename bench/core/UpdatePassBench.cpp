// Cost of the Update pass per component, with 10,000 components that each do a trivial amount of work.
#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"

namespace {

class Spinner : public hw::Component {
 public:
  float angle = 0.f;
  void Update() override { angle += time().deltaTime(); }
};

class Idle : public hw::Component {};  // no hooks: must cost nothing per frame

void BM_UpdatePass(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  hw::Engine engine;
  engine.time().SetFixedDeltaTime(1000.f);  // keep fixed steps out of the measurement
  for (int i = 0; i < n; ++i) {
    hw::GameObject* o = engine.CreateObject("Spinner");
    o->AddComponent<Spinner>();
    o->AddComponent<Idle>();
  }
  engine.RunFrames(2);  // start everyone
  for (auto _ : state) engine.RunFrames(1);
  state.counters["ns_per_component"] =
      benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate |
                                                     benchmark::Counter::kInvert);
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_UpdatePass)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
