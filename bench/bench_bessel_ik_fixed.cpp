// Modified Bessel functions of orders 0 and 1 (the double workers), each over
// a spread of x through its ranges and over its small-x range alone, and K_n
// of integer order at a few orders.
#include <array>

#include "bench_support.hpp"
#include "bessel/bessel_ik_fixed.hpp"
#include "bessel/bessel_kn.hpp"
#include "policies/policy.hpp"

namespace {

using namespace mirel::math::detail;

const bessel_precision_53 tag;
const auto small_x = mirel::bench::spread(0.01f, 0.99f);  // I: series; K: with log
const auto wide_x = mirel::bench::spread(0.05f, 700.0f);  // every range of each
const auto beyond_x = mirel::bench::spread(706.0f, 760.0f);

using fixed_order_function = double (*)(const double&, const bessel_precision_53&);

// Called through a pointer: about a nanosecond more than an inlined call.
void fixed_order(benchmark::State& s, fixed_order_function f, const std::array<float, 64>& xs) {
  mirel::bench::over(s, xs, [f](float x) { return f(x, tag); });
}
BENCHMARK_CAPTURE(fixed_order, i0_small, bessel_i0_imp<double>, small_x);
BENCHMARK_CAPTURE(fixed_order, i0_wide, bessel_i0_imp<double>, wide_x);
BENCHMARK_CAPTURE(fixed_order, i1_small, bessel_i1_imp<double>, small_x);
BENCHMARK_CAPTURE(fixed_order, i1_wide, bessel_i1_imp<double>, wide_x);
BENCHMARK_CAPTURE(fixed_order, k0_small, bessel_k0_imp<double>, small_x);
BENCHMARK_CAPTURE(fixed_order, k0_wide, bessel_k0_imp<double>, wide_x);
BENCHMARK_CAPTURE(fixed_order, k1_small, bessel_k1_imp<double>, small_x);
BENCHMARK_CAPTURE(fixed_order, k1_wide, bessel_k1_imp<double>, wide_x);
BENCHMARK_CAPTURE(fixed_order, k0_scaled_wide, bessel_k0_scaled_imp<double>, wide_x);
BENCHMARK_CAPTURE(fixed_order, k1_scaled_wide, bessel_k1_scaled_imp<double>, wide_x);

// Order n at x spread over the range where K_n stays finite for the
// smaller orders; the large orders overflow early at small x and stop.
void kn(benchmark::State& s, const std::array<float, 64>& xs) {
  const int n = static_cast<int>(s.range(0));
  mirel::bench::over(s, xs, [n](float x) {
    return bessel_kn(n, static_cast<double>(x), mirel::math::policies::errno_policy_np());
  });
}
BENCHMARK_CAPTURE(kn, wide, wide_x)->Arg(2)->Arg(10)->Arg(100)->Arg(1000);
BENCHMARK_CAPTURE(kn, beyond_k0_range, beyond_x)->Arg(2)->Arg(100)->Arg(1000);

}  // namespace
