// Bessel J and Y of real order: non-integer orders at typical arguments in
// each branch of the general worker, and one integer order for comparison.
#include "bench_support.hpp"
#include "mirel.h"

namespace {

const auto small_x = mirel::bench::spread(0.05f, 2.0f);    // series and Temme
const auto middle_x = mirel::bench::spread(2.1f, 30.0f);   // Steed's CF1-CF2, Hankel
const auto large_x = mirel::bench::spread(400.0f, 4000.0f);  // asymptotic forms

void cyl_bessel_j_order_2_3_small_x(benchmark::State& s) {
  mirel::bench::over(s, small_x, [](float x) { return mirel_cyl_bessel_jf(2.3f, x); });
}
void cyl_bessel_j_order_2_3_middle_x(benchmark::State& s) {
  mirel::bench::over(s, middle_x, [](float x) { return mirel_cyl_bessel_jf(2.3f, x); });
}
void cyl_bessel_j_order_2_3_large_x(benchmark::State& s) {
  mirel::bench::over(s, large_x, [](float x) { return mirel_cyl_bessel_jf(2.3f, x); });
}
void cyl_bessel_j_order_20_5_middle_x(benchmark::State& s) {
  mirel::bench::over(s, middle_x, [](float x) { return mirel_cyl_bessel_jf(20.5f, x); });
}
void cyl_bessel_j_order_minus_3_7_middle_x(benchmark::State& s) {
  mirel::bench::over(s, middle_x, [](float x) { return mirel_cyl_bessel_jf(-3.7f, x); });
}
void cyl_bessel_j_order_3_middle_x(benchmark::State& s) {
  mirel::bench::over(s, middle_x, [](float x) { return mirel_cyl_bessel_jf(3.0f, x); });
}
void cyl_neumann_order_2_3_small_x(benchmark::State& s) {
  mirel::bench::over(s, small_x, [](float x) { return mirel_cyl_neumannf(2.3f, x); });
}
void cyl_neumann_order_2_3_middle_x(benchmark::State& s) {
  mirel::bench::over(s, middle_x, [](float x) { return mirel_cyl_neumannf(2.3f, x); });
}
void cyl_neumann_order_2_3_large_x(benchmark::State& s) {
  mirel::bench::over(s, large_x, [](float x) { return mirel_cyl_neumannf(2.3f, x); });
}
void cyl_neumann_order_20_5_middle_x(benchmark::State& s) {
  mirel::bench::over(s, middle_x, [](float x) { return mirel_cyl_neumannf(20.5f, x); });
}
void cyl_neumann_order_minus_3_7_middle_x(benchmark::State& s) {
  mirel::bench::over(s, middle_x, [](float x) { return mirel_cyl_neumannf(-3.7f, x); });
}
void cyl_neumann_order_3_middle_x(benchmark::State& s) {
  mirel::bench::over(s, middle_x, [](float x) { return mirel_cyl_neumannf(3.0f, x); });
}

BENCHMARK(cyl_bessel_j_order_2_3_small_x);
BENCHMARK(cyl_bessel_j_order_2_3_middle_x);
BENCHMARK(cyl_bessel_j_order_2_3_large_x);
BENCHMARK(cyl_bessel_j_order_20_5_middle_x);
BENCHMARK(cyl_bessel_j_order_minus_3_7_middle_x);
BENCHMARK(cyl_bessel_j_order_3_middle_x);
BENCHMARK(cyl_neumann_order_2_3_small_x);
BENCHMARK(cyl_neumann_order_2_3_middle_x);
BENCHMARK(cyl_neumann_order_2_3_large_x);
BENCHMARK(cyl_neumann_order_20_5_middle_x);
BENCHMARK(cyl_neumann_order_minus_3_7_middle_x);
BENCHMARK(cyl_neumann_order_3_middle_x);

}  // namespace
