// Fixed argument sets for the benchmarks: the same values on every run, so
// figures from different builds compare.
#ifndef MIREL_BENCH_SUPPORT_HPP
#define MIREL_BENCH_SUPPORT_HPP

#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>

namespace mirel::bench {

// 64 arguments spread evenly over [lo, hi].
inline std::array<float, 64> spread(float lo, float hi) {
  std::array<float, 64> xs{};
  for (std::size_t i = 0; i < xs.size(); ++i) {
    xs[i] = lo + (hi - lo) * static_cast<float>(i) / static_cast<float>(xs.size() - 1);
  }
  return xs;
}

// Runs f over the argument set once per iteration; reports time per call.
template <class F>
void over(benchmark::State& state, const std::array<float, 64>& xs, F f) {
  for (auto _ : state) {
    for (float x : xs) benchmark::DoNotOptimize(f(x));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long>(xs.size()));
}

}  // namespace mirel::bench

#endif
