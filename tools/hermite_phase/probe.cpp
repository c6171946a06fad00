// Random latency probe of mirel_hermitef at large degrees: degrees drawn
// log-uniformly from 2 to 4294967295, x uniform across the zeros, next to
// the turning point sqrt(2n + 1) (in Airy lengths (2 mu)^(-1/3), denser
// toward it), tiny, and at the floats on either side of a zero (found by
// bisection on the signs of mirel_hermitef itself, half of them next to
// the turning point). Each call is timed (the
// fastest of three, once for a call above --limit seconds) and the slowest
// are printed.
//
//   g++ -O2 -std=c++17 -Iinclude -Ibuild/include tools/hermite_phase/probe.cpp
//       -Lbuild -lmirel -Wl,-rpath,$PWD/build -o /tmp/hermite_probe
//   /tmp/hermite_probe [--cases N] [--seed S] [--degrees LO HI] [--limit SECONDS]
//
// A report, not a test.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

#include "mirel.h"

namespace {

double limit_seconds = 0.5;

double time_call(unsigned n, float x, float* result) {
  double best = 1e9;
  for (int i = 0; i < 3; ++i) {
    const auto t0 = std::chrono::steady_clock::now();
    *result = mirel_hermitef(n, x);
    const auto t1 = std::chrono::steady_clock::now();
    best = std::fmin(best, std::chrono::duration<double>(t1 - t0).count());
    if (best > limit_seconds) break;
  }
  return best;
}

struct slow_call {
  unsigned n;
  float x;
  double seconds;
  const char* where;
};

}  // namespace

int main(int argc, char** argv) {
  long cases = 100000;
  unsigned seed = 1;
  double degree_lo = 2, degree_hi = 4294967295.0;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--cases") && i + 1 < argc) cases = std::atol(argv[++i]);
    else if (!std::strcmp(argv[i], "--seed") && i + 1 < argc) seed = std::atoi(argv[++i]);
    else if (!std::strcmp(argv[i], "--degrees") && i + 2 < argc) degree_lo = std::atof(argv[++i]), degree_hi = std::atof(argv[++i]);
    else if (!std::strcmp(argv[i], "--limit") && i + 1 < argc) limit_seconds = std::atof(argv[++i]);
  }
  std::mt19937_64 rng(seed);
  std::uniform_real_distribution<double> unit(0, 1);
  const char* const names[] = {"zeros", "turning", "tiny", "next to a zero"};
  long counted[4] = {0, 0, 0, 0};
  std::vector<slow_call> slow;
  slow_call slowest[4] = {};
  for (long c = 0; c < cases; ++c) {
    const unsigned n = static_cast<unsigned>(std::fmin(
        std::floor(std::exp(std::log(degree_lo) + unit(rng) * (std::log(degree_hi + 1) - std::log(degree_lo)))),
        4294967295.0));
    const double mu = std::sqrt(2.0 * n + 1), airy = std::cbrt(1 / (2 * mu));
    const int region = static_cast<int>(unit(rng) * 4);
    const double sign = unit(rng) < 0.5 ? -1 : 1;
    double x;
    const bool next_to_turning_point = region == 1 || (region == 3 && unit(rng) < 0.5);
    if (next_to_turning_point) x = mu - airy * (-3 + 203 * std::pow(unit(rng), 3));
    else if (region != 2) x = unit(rng) * mu;
    else x = std::ldexp(unit(rng), -static_cast<int>(unit(rng) * 140));
    float xf = static_cast<float>(sign * x);
    if (region == 3) {
      // The float beside the zero next to x: bisection where the sign turns
      // within a quarter of the local spacing pi/sqrt(mu^2 - x^2).
      const double spacing = 3.14159 / std::sqrt(std::fmax(mu * mu - x * x, 1e-300));
      float a = xf, b = static_cast<float>(sign * (x + 0.6 * spacing));
      const float fa = mirel_hermitef(n, a), fb = mirel_hermitef(n, b);
      if ((fa > 0) == (fb > 0) || std::isnan(fa) || std::isnan(fb)) continue;
      for (int it = 0; it < 80; ++it) {
        const float mid = static_cast<float>(0.5 * (static_cast<double>(a) + b));
        if (mid == a || mid == b) break;
        ((mirel_hermitef(n, mid) > 0) == (fa > 0) ? a : b) = mid;
      }
      xf = unit(rng) < 0.5 ? a : b;
    }
    ++counted[region];
    float r;
    const double t = time_call(n, xf, &r);
    if (t > slowest[region].seconds) slowest[region] = {n, xf, t, names[region]};
    if (t > 100e-6) slow.push_back({n, xf, t, names[region]});
  }
  std::printf("cases: %ld zeros, %ld turning point, %ld tiny, %ld next to a zero\n", counted[0], counted[1],
              counted[2], counted[3]);
  std::printf("calls above 100 us: %zu\n", slow.size());
  for (const slow_call& s : slow) std::printf("  slow %s (%u, %a) %.3g s\n", s.where, s.n, s.x, s.seconds);
  for (const slow_call& s : slowest) {
    std::printf("slowest %s: (%u, %a) %.3g us\n", s.where, s.n, s.x, s.seconds * 1e6);
  }
}
