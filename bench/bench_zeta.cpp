// Riemann zeta function over both sides of the pole: the rational intervals,
// the functional equation and a few integers.
#include "bench_support.hpp"
#include "mirel.h"

namespace {

const auto line = mirel::bench::spread(-60.0f, 60.0f);

void riemann_zeta(benchmark::State& s) {
  mirel::bench::over(s, line, [](float x) { return mirel_riemann_zetaf(x); });
}
BENCHMARK(riemann_zeta);

}  // namespace
