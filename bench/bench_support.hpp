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

// One call of f per iteration, cycling through the argument set, so that the
// Time column is the time of one call (averaged over the set).
template <class F>
void over(benchmark::State& state, const std::array<float, 64>& xs, F f) {
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(f(xs[i]));
    i = (i + 1) % xs.size();
  }
  state.SetItemsProcessed(state.iterations());
}

}  // namespace mirel::bench

#endif
