// Spherical Bessel and Neumann functions at orders 0, 1, 5, 20 and 100: below
// x = 1 (the series of j_n and the small-x branches of Y) and over
// [1, 100] (the cylindrical functions of half-integer order).
#include "bench_support.hpp"
#include "mirel.h"

namespace {

const auto small = mirel::bench::spread(0.01f, 0.99f);
const auto line = mirel::bench::spread(1.0f, 100.0f);

// f(n, x) over the argument set, n from the benchmark's argument.
void at_order(benchmark::State& s, float (*f)(unsigned, float), const std::array<float, 64>* xs) {
  const unsigned n = static_cast<unsigned>(s.range(0));
  mirel::bench::over(s, *xs, [f, n](float x) { return f(n, x); });
}

BENCHMARK_CAPTURE(at_order, sph_bessel_small_x, mirel_sph_besself, &small)->Arg(0)->Arg(1)->Arg(5)->Arg(20)->Arg(100);
BENCHMARK_CAPTURE(at_order, sph_bessel, mirel_sph_besself, &line)->Arg(0)->Arg(1)->Arg(5)->Arg(20)->Arg(100);
BENCHMARK_CAPTURE(at_order, sph_neumann_small_x, mirel_sph_neumannf, &small)->Arg(0)->Arg(1)->Arg(5)->Arg(20)->Arg(100);
BENCHMARK_CAPTURE(at_order, sph_neumann, mirel_sph_neumannf, &line)->Arg(0)->Arg(1)->Arg(5)->Arg(20)->Arg(100);

}  // namespace
