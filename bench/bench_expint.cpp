// Exponential integral over both sides of the pole, every interval included.
#include "bench_support.hpp"
#include "mirel.h"

namespace {

const auto line = mirel::bench::spread(-80.0f, 90.0f);

void expint(benchmark::State& s) {
  mirel::bench::over(s, line, [](float x) { return mirel_expintf(x); });
}
BENCHMARK(expint);

}  // namespace
