// The beta function over fixed pairs: moderate, large and very unequal
// arguments (the log1p branch), mixed so that one figure covers the paths.
#include <array>
#include <cstddef>

#include "bench_support.hpp"
#include "mirel.h"

namespace {

const auto xs = mirel::bench::spread(0.1f, 10.0f);

float beta_pair(float x) {
  // x in [0.1, 10]: B(x, 2.5), B(500x, 0.75·500x) and B(1000x, 0.5) in turn.
  static std::size_t turn = 0;
  switch (turn++ % 3) {
    case 0: return mirel_betaf(x, 2.5f);
    case 1: return mirel_betaf(500.0f * x, 375.0f * x);
    default: return mirel_betaf(1000.0f * x, 0.5f);
  }
}

void betaf(benchmark::State& s) { mirel::bench::over(s, xs, beta_pair); }
BENCHMARK(betaf);

}  // namespace
