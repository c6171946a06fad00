// Random probe of the large-degree Legendre paths at small orders: P_l
// (mirel_legendref), P_l^m (mirel_assoc_legendref) and the spherical
// function (mirel_sph_legendref) at degrees drawn log-uniformly from LO to
// HI, orders log-uniformly from 1 to --max-order, x (or theta) uniform over
// the range, next to the poles (1 - |x| from 2^-24 to 1/2, log-uniform) and
// next to the zeros. For each call it asks what decides the float: the
// first evaluation of the large-degree paths (the series about the pole,
// Stieltjes' series, the recurrence in the order, with their bounds), the
// accurate path of Stieltjes' series (by its bound, or rounded), or neither
// (the recurrence in the degree); it times the exported call (the fastest
// of three) where one of them does or the degree is below 2^20, and prints
// the count of each outcome per function and region, the calls the first
// evaluation leaves, and every call slower than 100 us.
//
//   g++ -O2 -std=c++17 -ffp-contract=off -Isrc -Iinclude -Ibuild/include
//       tools/legendre_probe/probe.cpp -Lbuild -lmirel -ldl -Wl,-rpath,$PWD/build
//       -o /tmp/legendre_probe
//   /tmp/legendre_probe [--cases N] [--seed S] [--degrees LO HI] [--max-order M]
//                       [--time-all] [--hard K] [--baseline LIB]
//
// With --hard K it samples instead where the reference scripts converge
// (n sin theta >= max(150, 100 (m + 1)^2), degrees to 2^31 - 1 for P_l and
// P_l^m) and prints, per function, the K calls whose first value lies
// nearest to a midpoint between two floats (in float ulps): candidates for
// the table legendre_large_degree_hard (tools/reference/legendre.py).
// With --baseline LIB it also calls the exported function of another build
// of the library (dlopen) wherever this one decides at once, and prints
// every call whose float or errno differs (for the degrees beyond the
// reach of tools/bitcheck, 10^5 and more).
// A report, not a test.
#include <dlfcn.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <random>
#include <vector>

#include "mirel.h"
#include "polynomials/legendre.hpp"

namespace {

using namespace mirel::math::detail;

enum function_kind { legendre_kind, assoc_kind, sph_kind };
enum region_kind { uniform_region, pole_region, zero_region };
const char* const function_names[] = {"legendre", "assoc_legendre", "sph_legendre"};
const char* const region_names[] = {"uniform", "pole", "zeros"};

// How the exported function decides the float from degree 1000 on: its
// first evaluation (the series about the pole, Stieltjes' series, the
// recurrence in the order, with their bounds), else the accurate paths of
// the series (decided by their bounds, or rounded where they stand), else
// neither (the recurrence in the degree).
enum outcome_kind { first_decided, accurate_decided, accurate_rounded, neither };
const char* const outcome_names[] = {"first", "accurate", "accurate, undecided", "neither"};

outcome_kind outcome(function_kind f, std::int64_t n, std::int64_t m, float t) {
  double r = 0;
  const double x = t;
  const std::int64_t a = m < 0 ? -m : m;
  mirel::math::tools::double_double v{0, 0};
  double e = 0;
  if (f == legendre_kind) {
    long double wide = 0, wide_error = 0;
    if (legendre_near_pole(n, x, r) ||
        (legendre_p_large_degree(n, x, wide, wide_error) && rounds_to_one_float(wide, wide_error))) {
      return first_decided;
    }
    if (!legendre_near_pole_accurate(n, x, v, e) && !legendre_p_large_degree_accurate(n, x, v, e)) {
      return neither;
    }
    if (!accurate_value_stands(v, e)) return neither;
  } else if (f == assoc_kind) {
    if ((a == n && assoc_legendre_highest_order(m, x, r)) || assoc_legendre_near_pole(n, m, x, r) ||
        assoc_legendre_large_degree(n, m, x, r)) {
      return first_decided;
    }
    // The accurate path rounds its own value; its bound is that of the sum.
    return assoc_legendre_large_degree_accurate(n, m, x, r) ? accurate_decided : neither;
  } else {
    if (sph_legendre_near_pole(n, a, false, t, r) || sph_legendre_large_degree(n, a, false, t, r)) {
      return first_decided;
    }
    if (!sph_legendre_stieltjes_accurate(n, a, t, v, e) || !accurate_value_stands(v, e)) return neither;
  }
  return mirel::math::tools::double_double_rounds_to_one_float(v, e) ? accurate_decided
                                                                     : accurate_rounded;
}

// Distance of v from the nearest midpoint between two floats, in float ulps.
double midpoint_distance(long double v) {
  const float f = static_cast<float>(v);
  const long double ulp = std::fabs(static_cast<long double>(std::nextafter(f, 2 * f)) - f);
  const long double frac = std::fabs(v - f) / ulp;  // 0 .. 1/2
  return static_cast<double>(0.5L - frac);
}

// The first value (before any rounding test) of each function, where
// Stieltjes' series gives it; false elsewhere.
bool first_value(function_kind f, std::int64_t n, std::int64_t m, float t, long double& v) {
  long double e = 0;
  if (f == legendre_kind) return legendre_p_large_degree(n, t, v, e);
  if (f == sph_kind) return normalised_legendre_large_degree(n, m, t, v, e) && e != 0;
  mirel::math::tools::double_double sum{0, 0};
  double sum_error = 0;
  const double x = t;
  const auto theta = arccos_accurate(x);
  const auto sine = mirel::math::tools::dd_sqrt(mirel::math::tools::double_double{1, 0} -
                                                mirel::math::tools::two_prod(x, x));
  if (!stieltjes_sum(n, m, theta, {x, 0}, sine, sum, sum_error)) return false;
  long double factor = 1.12837916709551257389615890312154517L * gamma_ratio_half(n);
  for (std::int64_t j = 1; j <= m; ++j) factor *= static_cast<long double>(n + j);
  v = factor * (static_cast<long double>(sum.hi) + static_cast<long double>(sum.lo));
  return std::fabs(v) > 0x1p-126L && std::fabs(v) < 0x1p127L;
}

int hard_cases(long cases, unsigned seed, int keep) {
  std::mt19937_64 rng(seed);
  std::uniform_real_distribution<double> unit(0, 1);
  for (int fi = 0; fi < 3; ++fi) {
    const auto f = static_cast<function_kind>(fi);
    struct candidate { double distance; std::int64_t n, m; float t; };
    std::vector<candidate> best;
    const double top = f == sph_kind ? 4294967295.0 : 2147483647.0;
    for (long c = 0; c < cases; ++c) {
      const auto n = static_cast<std::int64_t>(std::floor(std::exp(std::log(1000.0) + unit(rng) * std::log(top / 1000))));
      const std::int64_t m = f == legendre_kind ? 0 : 1 + static_cast<std::int64_t>(unit(rng) * 6);
      const double theta = 0.001 + unit(rng) * 3.14;
      const float t = f == sph_kind ? static_cast<float>(theta) : static_cast<float>(std::cos(theta));
      const double sine = std::sin(f == sph_kind ? static_cast<double>(t) : std::acos(static_cast<double>(t)));
      const double order = static_cast<double>(m) + 1;
      if (!(static_cast<double>(n) * std::fabs(sine) >= std::fmax(150, 100 * order * order))) continue;
      long double v = 0;
      if (!first_value(f, n, m, t, v)) continue;
      best.push_back({midpoint_distance(v), n, m, t});
      if (best.size() > static_cast<std::size_t>(4 * keep)) {
        std::sort(best.begin(), best.end(), [](const candidate& a, const candidate& b) { return a.distance < b.distance; });
        best.resize(keep);
      }
    }
    std::sort(best.begin(), best.end(), [](const candidate& a, const candidate& b) { return a.distance < b.distance; });
    if (best.size() > static_cast<std::size_t>(keep)) best.resize(keep);
    for (const candidate& b : best) {
      if (f == legendre_kind) std::printf("%s (%lld, \"%a\"),  # %.3g ulp from a midpoint\n", function_names[f], static_cast<long long>(b.n), b.t, b.distance);
      else std::printf("%s (%lld, %lld, \"%a\"),  # %.3g ulp from a midpoint\n", function_names[f], static_cast<long long>(b.n), static_cast<long long>(b.m), b.t, b.distance);
    }
  }
  return 0;
}

// The three functions of another build of the library.
struct baseline_library {
  float (*legendre)(unsigned, float) = nullptr;
  float (*assoc)(unsigned, unsigned, float) = nullptr;
  float (*sph)(unsigned, unsigned, float) = nullptr;
  explicit baseline_library(const char* path) {
    void* h = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    if (!h) {
      std::fprintf(stderr, "cannot open %s\n", path);
      std::exit(2);
    }
    legendre = reinterpret_cast<float (*)(unsigned, float)>(dlsym(h, "mirel_legendref"));
    assoc = reinterpret_cast<float (*)(unsigned, unsigned, float)>(dlsym(h, "mirel_assoc_legendref"));
    sph = reinterpret_cast<float (*)(unsigned, unsigned, float)>(dlsym(h, "mirel_sph_legendref"));
  }
};

// The float and errno of one call (errno from a sentinel).
struct call_outcome {
  float value;
  int error;
};

template <class L, class A, class S>
call_outcome call(function_kind f, unsigned n, unsigned m, float t, L legendre, A assoc, S sph) {
  errno = 4711;
  const float r = f == legendre_kind ? legendre(n, t) : f == assoc_kind ? assoc(n, m, t) : sph(n, m, t);
  return {r, errno};
}

double time_call(function_kind f, unsigned n, unsigned m, float t) {
  double best = 1e9;
  for (int i = 0; i < 3; ++i) {
    const auto t0 = std::chrono::steady_clock::now();
    volatile float r = f == legendre_kind ? mirel_legendref(n, t)
                       : f == assoc_kind  ? mirel_assoc_legendref(n, m, t)
                                          : mirel_sph_legendref(n, m, t);
    (void)r;
    const auto t1 = std::chrono::steady_clock::now();
    best = std::fmin(best, std::chrono::duration<double>(t1 - t0).count());
  }
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  long cases = 100000;
  unsigned seed = 1;
  double degree_lo = 1000, degree_hi = 4294967295.0;
  double max_order = 4096;
  double time_limit_degree = 1 << 20;
  bool time_all = false;
  int hard = 0;
  const char* baseline_path = nullptr;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--cases") && i + 1 < argc) cases = std::atol(argv[++i]);
    else if (!std::strcmp(argv[i], "--seed") && i + 1 < argc) seed = std::atoi(argv[++i]);
    else if (!std::strcmp(argv[i], "--degrees") && i + 2 < argc) {
      degree_lo = std::atof(argv[++i]);
      degree_hi = std::atof(argv[++i]);
    } else if (!std::strcmp(argv[i], "--max-order") && i + 1 < argc) max_order = std::atof(argv[++i]);
    else if (!std::strcmp(argv[i], "--time-all")) time_all = true;
    else if (!std::strcmp(argv[i], "--hard") && i + 1 < argc) hard = std::atoi(argv[++i]);
    else if (!std::strcmp(argv[i], "--baseline") && i + 1 < argc) baseline_path = argv[++i];
    else {
      std::fprintf(stderr, "unknown argument %s\n", argv[i]);
      return 2;
    }
  }
  if (hard > 0) return hard_cases(cases, seed, hard);
  baseline_library* baseline = baseline_path ? new baseline_library(baseline_path) : nullptr;
  long compared = 0, differing = 0;
  std::mt19937_64 rng(seed);
  std::uniform_real_distribution<double> unit(0, 1);
  long counts[3][3] = {}, outcomes[3][3][4] = {};
  struct slow_call { double seconds; int f; unsigned n, m; float t; } slowest[3] = {};
  long printed = 0;
  for (long c = 0; c < cases; ++c) {
    const auto f = static_cast<function_kind>(c % 3);
    const auto region = static_cast<region_kind>((c / 3) % 3);
    const double dn = std::floor(std::exp(std::log(degree_lo) + unit(rng) * std::log(degree_hi / degree_lo)));
    const auto n = static_cast<std::int64_t>(dn);
    std::int64_t m = 0;
    if (f != legendre_kind) {
      const double top = std::fmin(max_order, dn);
      m = static_cast<std::int64_t>(std::floor(std::exp(unit(rng) * std::log(top + 1))));
      if (m < 1) m = 1;
      if (m > n) m = n;
      if (f == assoc_kind && unit(rng) < 0.1) m = -m;
    }
    // theta in (0, pi), then x = cos theta for P_l and P_l^m.
    double theta = 0;
    if (region == uniform_region) {
      theta = unit(rng) * 3.141592653589793;
    } else if (region == pole_region) {
      const double one_minus = std::exp2(-1 - 23 * unit(rng));  // 1 - |x|
      theta = std::acos(1 - one_minus);
      if (unit(rng) < 0.5) theta = 3.141592653589793 - theta;
    } else {
      // Next to a zero of P_n^m: (k - 1/4 + m/2) pi / (n + 1/2) roughly, and
      // a few floats from it.
      const double k = std::floor(unit(rng) * dn / 2) + 1;
      theta = (k - 0.25 + 0.5 * static_cast<double>(m < 0 ? -m : m)) * 3.141592653589793 / (dn + 0.5);
      if (!(theta < 3.14159)) theta = 1;
    }
    float t = 0;
    if (f == sph_kind) {
      t = static_cast<float>(theta);
    } else {
      t = static_cast<float>(std::cos(theta));
    }
    if (region == zero_region) {
      const int steps = static_cast<int>(unit(rng) * 9) - 4;
      for (int s = 0; s < std::abs(steps); ++s) t = std::nextafter(t, steps > 0 ? 2.0f : -2.0f);
    }
    if (f != sph_kind && !(std::fabs(t) < 1)) t = 0.5f;
    ++counts[f][region];
    const outcome_kind o = outcome(f, n, m, t);
    ++outcomes[f][region][o];
    const bool decided = o != neither;
    if (o != first_decided && printed++ < 60) {
      std::printf("%s: %s (%lld, %lld, %a) %s\n", outcome_names[o], function_names[f],
                  static_cast<long long>(n), static_cast<long long>(m), t, region_names[region]);
    }
    if (baseline && o == first_decided) {
      const unsigned un = static_cast<unsigned>(n);
      const unsigned um = static_cast<unsigned>(static_cast<int>(m));
      const call_outcome mine = call(f, un, um, t, mirel_legendref, mirel_assoc_legendref, mirel_sph_legendref);
      const call_outcome theirs = call(f, un, um, t, baseline->legendre, baseline->assoc, baseline->sph);
      ++compared;
      if (std::memcmp(&mine.value, &theirs.value, sizeof(float)) != 0 || mine.error != theirs.error) {
        ++differing;
        std::printf("differs %s (%u, %d, %a): %a errno %d, baseline %a errno %d\n", function_names[f], un,
                    static_cast<int>(um), t, mine.value, mine.error, theirs.value, theirs.error);
      }
    }
    if (!baseline && (decided || time_all || dn <= time_limit_degree)) {
      const unsigned un = static_cast<unsigned>(n);
      const unsigned um = static_cast<unsigned>(static_cast<int>(m));
      const double s = time_call(f, un, um, t);
      if (s > slowest[f].seconds) slowest[f] = {s, f, un, um, t};
      if (s > 100e-6) {
        std::printf("slow %.1f us %s (%u, %d, %a) %s, %s\n", s * 1e6, function_names[f], un,
                    static_cast<int>(um), t, region_names[region], outcome_names[o]);
      }
    }
  }
  for (int f = 0; f < 3; ++f) {
    for (int r = 0; r < 3; ++r) {
      std::printf("%-15s %-8s %8ld calls: first %ld, accurate %ld, accurate undecided %ld, neither %ld\n",
                  function_names[f], region_names[r], counts[f][r], outcomes[f][r][0],
                  outcomes[f][r][1], outcomes[f][r][2], outcomes[f][r][3]);
    }
    std::printf("%-15s slowest timed %.1f us at (%u, %d, %a)\n", function_names[f],
                slowest[f].seconds * 1e6, slowest[f].n, static_cast<int>(slowest[f].m), slowest[f].t);
  }
  if (baseline) std::printf("compared with the baseline: %ld calls, %ld differ\n", compared, differing);
  return 0;
}
