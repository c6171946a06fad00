// Legendre functions at degree 10 and 50 (orders 0, 3 and the degree) over
// arguments spread across the domain.
#include "bench_support.hpp"
#include "mirel.h"

namespace {

// Both ends are included, so x = -1 and x = 1 are timed as well; 0 is not, because 64 even points
// straddle it.
const auto unit = mirel::bench::spread(-1.0f, 1.0f);
// Polar angles in radians from 0 to pi, whose cosines run from 1 down to -1.
const auto angle = mirel::bench::spread(0.0f, 3.1415927f);

void legendre(benchmark::State& s) {
  const unsigned l = static_cast<unsigned>(s.range(0));
  mirel::bench::over(s, unit, [l](float x) { return mirel_legendref(l, x); });
}
BENCHMARK(legendre)->Arg(10)->Arg(50);

void assoc_legendre(benchmark::State& s) {
  const unsigned l = static_cast<unsigned>(s.range(0));
  const unsigned m = static_cast<unsigned>(s.range(1));
  mirel::bench::over(s, unit, [l, m](float x) { return mirel_assoc_legendref(l, m, x); });
}
// Each pair arrives as range(0) = l and range(1) = m. Orders stay at or below the degree, since
// above it the function is identically zero.
BENCHMARK(assoc_legendre)->Args({10, 0})->Args({10, 3})->Args({50, 3})->Args({50, 50});

void sph_legendre(benchmark::State& s) {
  const unsigned l = static_cast<unsigned>(s.range(0));
  const unsigned m = static_cast<unsigned>(s.range(1));
  mirel::bench::over(s, angle, [l, m](float t) { return mirel_sph_legendref(l, m, t); });
}
BENCHMARK(sph_legendre)->Args({10, 0})->Args({10, 3})->Args({50, 3})->Args({50, 50});

}  // namespace
