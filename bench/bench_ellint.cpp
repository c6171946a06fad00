// Elliptic integrals: one benchmark per exported function over fixed
// arguments (k across (-1, 1), phi over a few quarter periods, nu in (-2, 1)).
#include "bench_support.hpp"
#include "mirel.h"

namespace {

const auto moduli = mirel::bench::spread(-0.99f, 0.99f);
const auto angles = mirel::bench::spread(-4.0f, 4.0f);
const auto characteristics = mirel::bench::spread(-2.0f, 0.95f);

void comp_ellint_1(benchmark::State& s) {
  mirel::bench::over(s, moduli, [](float k) { return mirel_comp_ellint_1f(k); });
}
BENCHMARK(comp_ellint_1);

void comp_ellint_2(benchmark::State& s) {
  mirel::bench::over(s, moduli, [](float k) { return mirel_comp_ellint_2f(k); });
}
BENCHMARK(comp_ellint_2);

// nu over its range at k = 0.6.
void comp_ellint_3(benchmark::State& s) {
  mirel::bench::over(s, characteristics, [](float nu) { return mirel_comp_ellint_3f(0.6f, nu); });
}
BENCHMARK(comp_ellint_3);

// phi over [-4, 4] at k = 0.6.
void ellint_1(benchmark::State& s) {
  mirel::bench::over(s, angles, [](float phi) { return mirel_ellint_1f(0.6f, phi); });
}
BENCHMARK(ellint_1);

void ellint_2(benchmark::State& s) {
  mirel::bench::over(s, angles, [](float phi) { return mirel_ellint_2f(0.6f, phi); });
}
BENCHMARK(ellint_2);

// phi over [-4, 4] at k = 0.6, for a positive and a negative characteristic.
void ellint_3(benchmark::State& s) {
  const float nu = static_cast<float>(s.range(0)) / 10.0f;
  mirel::bench::over(s, angles, [nu](float phi) { return mirel_ellint_3f(0.6f, nu, phi); });
}
BENCHMARK(ellint_3)->Arg(5)->Arg(-5);

}  // namespace
