// Modified Bessel I and K of general order: typical arguments for each path
// (Temme's series and the continued fractions for K, the power series and
// the Wronskian for I), and the integer-order K recurrence.
#include "bench_support.hpp"
#include "mirel.h"

namespace {

const auto small_x = mirel::bench::spread(0.05f, 2.0f);
const auto medium_x = mirel::bench::spread(2.5f, 60.0f);

void cyl_bessel_i_order_2_3(benchmark::State& s) {
  mirel::bench::over(s, medium_x, [](float x) { return mirel_cyl_bessel_if(2.3f, x); });
}
BENCHMARK(cyl_bessel_i_order_2_3);

void cyl_bessel_i_order_minus_7_5(benchmark::State& s) {
  mirel::bench::over(s, medium_x, [](float x) { return mirel_cyl_bessel_if(-7.5f, x); });
}
BENCHMARK(cyl_bessel_i_order_minus_7_5);

void cyl_bessel_i_order_30_25_series(benchmark::State& s) {
  mirel::bench::over(s, small_x, [](float x) { return mirel_cyl_bessel_if(30.25f, x); });
}
BENCHMARK(cyl_bessel_i_order_30_25_series);

void cyl_bessel_k_order_0_3_temme(benchmark::State& s) {
  mirel::bench::over(s, small_x, [](float x) { return mirel_cyl_bessel_kf(0.3f, x); });
}
BENCHMARK(cyl_bessel_k_order_0_3_temme);

void cyl_bessel_k_order_2_3_cf2(benchmark::State& s) {
  mirel::bench::over(s, medium_x, [](float x) { return mirel_cyl_bessel_kf(2.3f, x); });
}
BENCHMARK(cyl_bessel_k_order_2_3_cf2);

void cyl_bessel_k_order_40_5(benchmark::State& s) {
  mirel::bench::over(s, medium_x, [](float x) { return mirel_cyl_bessel_kf(40.5f, x); });
}
BENCHMARK(cyl_bessel_k_order_40_5);

void cyl_bessel_k_order_5(benchmark::State& s) {
  mirel::bench::over(s, medium_x, [](float x) { return mirel_cyl_bessel_kf(5.0f, x); });
}
BENCHMARK(cyl_bessel_k_order_5);

}  // namespace
