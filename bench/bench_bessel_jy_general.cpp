// Bessel J and Y of real order: non-integer orders at typical arguments in
// each branch of the general worker, a negative order (which needs both J
// and Y), and one integer order for comparison.
#include <array>

#include "bench_support.hpp"
#include "mirel.h"

namespace {

using xs_t = std::array<float, 64>;
const xs_t small_x = mirel::bench::spread(0.05f, 2.0f);      // series and Temme
const xs_t middle_x = mirel::bench::spread(2.1f, 30.0f);     // Steed's CF1-CF2, Hankel
const xs_t large_x = mirel::bench::spread(400.0f, 4000.0f);  // asymptotic forms

void order_over(benchmark::State& s, float (*f)(float, float), float order, const xs_t* xs) {
  mirel::bench::over(s, *xs, [&](float x) { return f(order, x); });
}

BENCHMARK_CAPTURE(order_over, cyl_bessel_j_2_3_small_x, mirel_cyl_bessel_jf, 2.3f, &small_x);
BENCHMARK_CAPTURE(order_over, cyl_bessel_j_2_3_middle_x, mirel_cyl_bessel_jf, 2.3f, &middle_x);
BENCHMARK_CAPTURE(order_over, cyl_bessel_j_2_3_large_x, mirel_cyl_bessel_jf, 2.3f, &large_x);
BENCHMARK_CAPTURE(order_over, cyl_bessel_j_20_5_middle_x, mirel_cyl_bessel_jf, 20.5f, &middle_x);
BENCHMARK_CAPTURE(order_over, cyl_bessel_j_minus_3_7_middle_x, mirel_cyl_bessel_jf, -3.7f, &middle_x);
BENCHMARK_CAPTURE(order_over, cyl_bessel_j_3_middle_x, mirel_cyl_bessel_jf, 3.0f, &middle_x);
BENCHMARK_CAPTURE(order_over, cyl_neumann_2_3_small_x, mirel_cyl_neumannf, 2.3f, &small_x);
BENCHMARK_CAPTURE(order_over, cyl_neumann_2_3_middle_x, mirel_cyl_neumannf, 2.3f, &middle_x);
BENCHMARK_CAPTURE(order_over, cyl_neumann_2_3_large_x, mirel_cyl_neumannf, 2.3f, &large_x);
BENCHMARK_CAPTURE(order_over, cyl_neumann_20_5_middle_x, mirel_cyl_neumannf, 20.5f, &middle_x);
BENCHMARK_CAPTURE(order_over, cyl_neumann_minus_3_7_middle_x, mirel_cyl_neumannf, -3.7f, &middle_x);
BENCHMARK_CAPTURE(order_over, cyl_neumann_3_middle_x, mirel_cyl_neumannf, 3.0f, &middle_x);

}  // namespace
