// J0, J1, Y0, Y1 over every interval of their fits and into the large-x form,
// and the integer-order recurrences J_n, Y_n at a few typical orders (the
// arguments cross from the series or downward recurrence into the upward
// one).
#include "bench_support.hpp"
#include "bessel/bessel_jn_yn.hpp"
#include "bessel/bessel_jy_fixed.hpp"
#include "policies/policy.hpp"

namespace {

using namespace mirel::math::detail;

const mirel::math::policies::errno_policy_np pol;
const auto line = mirel::bench::spread(0.05f, 30.0f);

void bessel_j0_double(benchmark::State& s) {
  mirel::bench::over(s, line, [](float x) { return bessel_j0(static_cast<double>(x)); });
}
void bessel_j1_double(benchmark::State& s) {
  mirel::bench::over(s, line, [](float x) { return bessel_j1(static_cast<double>(x)); });
}
void bessel_y0_double(benchmark::State& s) {
  mirel::bench::over(s, line, [](float x) { return bessel_y0(static_cast<double>(x), pol); });
}
void bessel_y1_double(benchmark::State& s) {
  mirel::bench::over(s, line, [](float x) { return bessel_y1(static_cast<double>(x), pol); });
}
BENCHMARK(bessel_j0_double);
BENCHMARK(bessel_j1_double);
BENCHMARK(bessel_y0_double);
BENCHMARK(bessel_y1_double);

void bessel_jn_double(benchmark::State& s) {
  const int n = static_cast<int>(s.range(0));
  mirel::bench::over(s, line, [n](float x) { return bessel_jn(n, static_cast<double>(x), pol); });
}
void bessel_yn_double(benchmark::State& s) {
  const int n = static_cast<int>(s.range(0));
  mirel::bench::over(s, line, [n](float x) { return bessel_yn(n, static_cast<double>(x), pol); });
}
BENCHMARK(bessel_jn_double)->Arg(2)->Arg(5)->Arg(20)->Arg(100);
BENCHMARK(bessel_yn_double)->Arg(2)->Arg(5)->Arg(20)->Arg(100);

}  // namespace
