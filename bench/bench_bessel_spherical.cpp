// Spherical Bessel and Neumann functions at orders 0, 1, 5, 20 and 100: below
// x = 1 (the series of j_n and the small-x branches of Y) and over
// [1, 100] (the cylindrical functions of half-integer order).
#include "bench_support.hpp"
#include "mirel.h"

namespace {

const auto small = mirel::bench::spread(0.01f, 0.99f);
const auto line = mirel::bench::spread(1.0f, 100.0f);

void sph_bessel_small_x(benchmark::State& s) {
  const unsigned n = static_cast<unsigned>(s.range(0));
  mirel::bench::over(s, small, [n](float x) { return mirel_sph_besself(n, x); });
}
BENCHMARK(sph_bessel_small_x)->Arg(0)->Arg(1)->Arg(5)->Arg(20)->Arg(100);

void sph_bessel(benchmark::State& s) {
  const unsigned n = static_cast<unsigned>(s.range(0));
  mirel::bench::over(s, line, [n](float x) { return mirel_sph_besself(n, x); });
}
BENCHMARK(sph_bessel)->Arg(0)->Arg(1)->Arg(5)->Arg(20)->Arg(100);

void sph_neumann_small_x(benchmark::State& s) {
  const unsigned n = static_cast<unsigned>(s.range(0));
  mirel::bench::over(s, small, [n](float x) { return mirel_sph_neumannf(n, x); });
}
BENCHMARK(sph_neumann_small_x)->Arg(0)->Arg(1)->Arg(5)->Arg(20)->Arg(100);

void sph_neumann(benchmark::State& s) {
  const unsigned n = static_cast<unsigned>(s.range(0));
  mirel::bench::over(s, line, [n](float x) { return mirel_sph_neumannf(n, x); });
}
BENCHMARK(sph_neumann)->Arg(0)->Arg(1)->Arg(5)->Arg(20)->Arg(100);

}  // namespace
