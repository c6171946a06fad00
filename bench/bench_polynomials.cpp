// Orthogonal polynomials at degree 10 and 50, and the cost of the errno frame.
#include <cmath>

#include "bench_support.hpp"
#include "mirel.h"
#include "policies/call_frame.hpp"

namespace {

const auto unit = mirel::bench::spread(-1.0f, 1.0f);
const auto wide = mirel::bench::spread(0.0f, 20.0f);

void hermite(benchmark::State& s) {
  const unsigned n = static_cast<unsigned>(s.range(0));
  mirel::bench::over(s, unit, [n](float x) { return mirel_hermitef(n, x); });
}
BENCHMARK(hermite)->Arg(10)->Arg(50);

void laguerre(benchmark::State& s) {
  const unsigned n = static_cast<unsigned>(s.range(0));
  mirel::bench::over(s, wide, [n](float x) { return mirel_laguerref(n, x); });
}
BENCHMARK(laguerre)->Arg(10)->Arg(50);

void assoc_laguerre(benchmark::State& s) {
  const unsigned n = static_cast<unsigned>(s.range(0));
  const unsigned m = static_cast<unsigned>(s.range(1));
  mirel::bench::over(s, wide, [n, m](float x) { return mirel_assoc_laguerref(n, m, x); });
}
BENCHMARK(assoc_laguerre)->Args({10, 0})->Args({10, 3})->Args({50, 0})->Args({50, 3});

// The frame alone around a trivial evaluation, against the bare evaluation:
// the difference is what every exported call pays for its errno guarantee.
void frame_bare(benchmark::State& s) {
  mirel::bench::over(s, unit, [](float x) { return std::fabs(x); });
}
BENCHMARK(frame_bare);

void frame_guarded(benchmark::State& s) {
  mirel::bench::over(s, unit, [](float x) {
    return mirel::math::policies::with_errno_frame([x] { return std::fabs(x); });
  });
}
BENCHMARK(frame_guarded);

}  // namespace

// An exported call that does no work (degree 0): the whole per-call overhead,
// frame included, of crossing the library boundary.
void exported_call_overhead(benchmark::State& s) {
  mirel::bench::over(s, unit, [](float x) { return mirel_hermitef(0u, x); });
}
BENCHMARK(exported_call_overhead);
