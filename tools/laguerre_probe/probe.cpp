// Random probe of the large-degree Laguerre paths (src/polynomials/
// laguerre_large_degree.hpp): degrees and orders drawn log-uniformly, x
// across the zeros 0 < x < 4n + 2m + 2 and next to both turning points;
// each call of mirel_assoc_laguerref is timed (the fastest of three) and the
// slowest are printed, with every call the expansions leave to the
// recurrence over the degrees (timed up to degree 2^17, where that is the
// checked recurrence; above it not timed).
//
//   g++ -O2 -std=c++17 -ffp-contract=off -Isrc -Iinclude -Ibuild/include
//       tools/laguerre_probe/probe.cpp -Lbuild -lmirel -Wl,-rpath,$PWD/build
//       -o /tmp/laguerre_probe
//   /tmp/laguerre_probe [--cases N] [--seed S] [--degrees LO HI] [--orders LO HI]
//                       [--airy-lengths LO HI] [--laguerre]
//
// Next to a turning point x lies LO to HI Airy lengths inside it (default
// -3 to 197, denser toward the turning point). With --laguerre the calls
// are mirel_laguerref(n, x) (order 0).
// A report, not a test.
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

#include "mirel.h"
#include "polynomials/laguerre.hpp"

namespace {

struct probe_case {
  unsigned n, m;
  float x;
  double seconds;
  const char* where;
};

bool time_laguerre = false;  // --laguerre: mirel_laguerref(n, x), order 0

double time_call(unsigned n, unsigned m, float x) {
  double best = 1e9;
  for (int i = 0; i < 3; ++i) {
    const auto t0 = std::chrono::steady_clock::now();
    volatile float r = time_laguerre ? mirel_laguerref(n, x) : mirel_assoc_laguerref(n, m, x);
    (void)r;
    const auto t1 = std::chrono::steady_clock::now();
    best = std::fmin(best, std::chrono::duration<double>(t1 - t0).count());
    if (best > 0.5) break;  // a recurrence over the degrees: once is enough
  }
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  long cases = 100000;
  unsigned seed = 1;
  double degree_lo = 131072, degree_hi = 4294967295.0, order_lo = 1024, order_hi = 4294967295.0;
  double airy_lo = -3, airy_hi = 197;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--cases") && i + 1 < argc) cases = std::atol(argv[++i]);
    else if (!std::strcmp(argv[i], "--seed") && i + 1 < argc) seed = std::atoi(argv[++i]);
    else if (!std::strcmp(argv[i], "--degrees") && i + 2 < argc) degree_lo = std::atof(argv[++i]), degree_hi = std::atof(argv[++i]);
    else if (!std::strcmp(argv[i], "--orders") && i + 2 < argc) order_lo = std::atof(argv[++i]), order_hi = std::atof(argv[++i]);
    else if (!std::strcmp(argv[i], "--laguerre")) time_laguerre = true;
    else if (!std::strcmp(argv[i], "--airy-lengths") && i + 2 < argc) airy_lo = std::atof(argv[++i]), airy_hi = std::atof(argv[++i]);
  }
  std::mt19937_64 rng(seed);
  std::uniform_real_distribution<double> unit(0, 1);
  const auto log_uniform = [&](double lo, double hi) {
    return std::floor(std::exp(std::log(lo) + unit(rng) * (std::log(hi + 1) - std::log(lo))));
  };
  std::vector<probe_case> open, slow;
  long counted[3] = {0, 0, 0};
  double slowest = 0;
  probe_case slowest_case{};
  for (long c = 0; c < cases; ++c) {
    const unsigned n = static_cast<unsigned>(std::fmin(log_uniform(degree_lo, degree_hi), 4294967295.0));
    const unsigned m = time_laguerre || (order_lo <= 0 && unit(rng) < 0.1) ? 0u
        : static_cast<unsigned>(std::fmin(log_uniform(std::fmax(order_lo, 1), order_hi), 4294967295.0));
    const double kappa = n + 0.5 * (m + 1.0);
    const double root = std::sqrt((2.0 * n + 1) * (2.0 * n + 2.0 * m + 1));
    const double right = 2 * kappa + root, left = double(m) * m / right, width = right - left;
    const double ell_right = std::cbrt(4 * right * right / width), ell_left = std::cbrt(4 * left * left / width);
    const int region = static_cast<int>(unit(rng) * 3);
    double x;
    const char* where;
    if (region == 0) x = unit(rng) * 1.05 * right, where = "zeros";
    else if (region == 1) x = left + ell_left * (airy_lo + (airy_hi - airy_lo) * std::pow(unit(rng), 3)), where = "left";
    else x = right - ell_right * (airy_lo + (airy_hi - airy_lo) * std::pow(unit(rng), 3)), where = "right";
    const float xf = static_cast<float>(x);
    if (!(xf > 0)) continue;
    ++counted[region];
    double out;
    const bool decided = n < mirel::math::detail::smallest_bessel_expansion_degree ||
                         mirel::math::detail::laguerre_power_series_applies(n, m, xf) ||
                         mirel::math::detail::laguerre_large_degree(n, m, xf, &out);
    if (!decided) {
      open.push_back({n, m, xf, 0, where});
      // Up to 2^17 the checked recurrence (at most about a millisecond):
      // timed with the others.
      if (n > mirel::math::detail::largest_accurate_recurrence) continue;
    }
    const double t = time_call(n, m, xf);
    if (t > slowest) slowest = t, slowest_case = {n, m, xf, t, where};
    if (t > 100e-6) slow.push_back({n, m, xf, t, where});
  }
  std::printf("cases: %ld zeros, %ld left, %ld right\n", counted[0], counted[1], counted[2]);
  std::printf("left to the recurrence: %zu\n", open.size());
  for (const probe_case& p : open) std::printf("  open %s (%u, %u, %a)\n", p.where, p.n, p.m, p.x);
  std::printf("calls above 100 us (decided, or open up to degree 2^17): %zu\n", slow.size());
  for (const probe_case& p : slow) std::printf("  slow %s (%u, %u, %a) %.3g s\n", p.where, p.n, p.m, p.x, p.seconds);
  std::printf("slowest call: (%u, %u, %a) %.3g us (%s)\n", slowest_case.n, slowest_case.m,
              slowest_case.x, slowest_case.seconds * 1e6, slowest_case.where);
}
