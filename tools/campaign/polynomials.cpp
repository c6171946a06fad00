// Dense accuracy campaign of the orthogonal polynomials and the associated
// and spherical Legendre functions against MPFR: random arguments weighted
// toward the hard regions (floats at and next to the zeros, large degrees,
// x next to +-1 for P_l^m), each call of the library compared with the
// reference rounded correctly to float.
//
//   mirel_campaign_polynomials LIBRARY [CASES] [FUNCTION...] [--threads N]
//       [--seed S] [--max-degree D] [--list N]
//   mirel_campaign_polynomials --check < CASES
//
// LIBRARY is a libmirel.so (loaded with dlopen, so that two builds can be
// measured with the same samples); FUNCTION is one of hermite, laguerre,
// assoc_laguerre, legendre, assoc_legendre, sph_legendre (default: all).
// Prints per function and region the cases, the share correctly rounded and
// the largest error in float ulps with its arguments, and lists up to N
// misrounded cases.
//
// References: the three-term recurrences themselves in MPFR arithmetic
// (the normalised recurrence for the spherical function, with MPFR's cosine
// and sine; P_l^m upward in the degree from P_m^m = (2m - 1)!! (1 - x^2)^(m/2)),
// at a precision of at least 160 bits. Each comes with a bound
// on its own rounding error, 2^16 times the running estimate the library's
// rounding check uses; a reference whose interval still straddles two floats
// is evaluated again at twice the precision, up to 4096 bits (polynomial
// values at floats are exact rationals: there a value that stays undecided is
// a float or a midpoint itself, held exactly).
//
// The samples of case i depend only on the seed and i, whatever the number
// of threads.
//
// --check reads lines "FUNCTION N [M] X RESULT..." (integers and floats in
// any strtod form) and appends to each line the correctly rounded float and,
// per RESULT, "right" or "wrong": for judging the differences that the
// bit-for-bit tool lists.
#include <mpfr.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "campaign_common.hpp"

namespace {

constexpr double pi = 3.141592653589793;

enum class family { hermite, laguerre, assoc_laguerre, legendre, assoc_legendre, sph_legendre };

struct function_info {
  family f;
  const char* name;
};

const function_info functions[] = {{family::hermite, "hermite"},
                                   {family::laguerre, "laguerre"},
                                   {family::assoc_laguerre, "assoc_laguerre"},
                                   {family::legendre, "legendre"},
                                   {family::assoc_legendre, "assoc_legendre"},
                                   {family::sph_legendre, "sph_legendre"}};

bool two_degrees_of(family f) {
  return f == family::assoc_laguerre || f == family::assoc_legendre || f == family::sph_legendre;
}

struct args {
  unsigned n;
  unsigned m;
  float x;  // x, or theta for the spherical function
  const char* region;
  bool negative_order;  // P_l^-m: the order m passed as 2^32 - m
};

// ---- the library -----------------------------------------------------------

using one_degree = float (*)(unsigned, float);
using two_degrees = float (*)(unsigned, unsigned, float);

struct library {
  one_degree hermite, laguerre, legendre;
  two_degrees assoc_laguerre, assoc_legendre, sph_legendre;

  explicit library(const char* path) {
    void* h = campaign::open_library(path);
    hermite = campaign::symbol<one_degree>(h, "mirel_hermitef");
    laguerre = campaign::symbol<one_degree>(h, "mirel_laguerref");
    legendre = campaign::symbol<one_degree>(h, "mirel_legendref");
    assoc_laguerre = campaign::symbol<two_degrees>(h, "mirel_assoc_laguerref");
    assoc_legendre = campaign::symbol<two_degrees>(h, "mirel_assoc_legendref");
    sph_legendre = campaign::symbol<two_degrees>(h, "mirel_sph_legendref");
    if (!hermite || !laguerre || !legendre || !assoc_laguerre || !assoc_legendre || !sph_legendre) {
      std::fprintf(stderr, "%s lacks a polynomial function\n", path);
      std::exit(2);
    }
  }

  float call(family f, const args& a) const {
    switch (f) {
      case family::hermite: return hermite(a.n, a.x);
      case family::laguerre: return laguerre(a.n, a.x);
      case family::assoc_laguerre: return assoc_laguerre(a.n, a.m, a.x);
      case family::legendre: return legendre(a.n, a.x);
      case family::assoc_legendre: return assoc_legendre(a.n, a.negative_order ? 0u - a.m : a.m, a.x);
      case family::sph_legendre: return sph_legendre(a.n, a.m, a.x);
    }
    return 0;
  }
};

// ---- references --------------------------------------------------------------

using campaign::float_ulp;
using campaign::mp;

// The value at precision p, and in bound an upper bound of its error
// (2^16 times the running estimate of the library's rounding check).
void reference_at(family f, const args& a, mpfr_prec_t p, mpfr_t value, mpfr_t bound) {
  mp prev(p), cur(p), next(p), t(p), u(p), x(p), env(p), sum(p), alpha(p), alpha_prev(p);
  const mpfr_rnd_t r = MPFR_RNDN;
  mpfr_set_flt(x.v, a.x, r);
  mpfr_set_ui(prev.v, 1, r);
  mpfr_set_ui(sum.v, 1, r);
  std::uint64_t first = 0, end = 0;
  const std::uint64_t n = a.n, m = a.m;
  switch (f) {
    case family::hermite:
      mpfr_mul_2ui(cur.v, x.v, 1, r);
      first = 1, end = n;
      break;
    case family::laguerre:
    case family::assoc_laguerre:
      mpfr_ui_sub(cur.v, static_cast<unsigned long>(m + 1), x.v, r);
      first = 2, end = n + 1;
      break;
    case family::legendre:
      mpfr_set(cur.v, x.v, r);
      first = 2, end = n + 1;
      break;
    case family::sph_legendre: {
      // Q_m^m = sqrt((2m + 1)/(4 pi) prod (2k - 1)/(2k)) sin^m, no phase.
      mp s(p), c(p);
      mpfr_sin_cos(s.v, c.v, x.v, r);
      mpfr_set(x.v, c.v, r);
      mpfr_set_ui(t.v, 1, r);
      for (std::uint64_t k = 1; k <= m; ++k) {
        mpfr_mul_ui(t.v, t.v, static_cast<unsigned long>(2 * k - 1), r);
        mpfr_div_ui(t.v, t.v, static_cast<unsigned long>(2 * k), r);
      }
      mpfr_mul_ui(t.v, t.v, static_cast<unsigned long>(2 * m + 1), r);
      mpfr_const_pi(u.v, r);
      mpfr_div(t.v, t.v, u.v, r);
      mpfr_div_2ui(t.v, t.v, 2, r);
      mpfr_sqrt(t.v, t.v, r);
      mpfr_pow_ui(u.v, s.v, static_cast<unsigned long>(m), r);
      mpfr_mul(prev.v, t.v, u.v, r);
      mpfr_sqrt_ui(alpha_prev.v, static_cast<unsigned long>(2 * m + 3), r);
      mpfr_mul(cur.v, x.v, prev.v, r);
      mpfr_mul(cur.v, cur.v, alpha_prev.v, r);
      if (n == m) mpfr_set(cur.v, prev.v, r);
      first = m + 2, end = n + 1;
      mpfr_set_ui(sum.v, 4 * (m + 1), r);
      break;
    }
    case family::assoc_legendre: {
      // P_m^m = (2m - 1)!! (1 - x^2)^(m/2), no phase; P_m+1^m = (2m + 1) x P_m^m.
      // For even m the factor is (1 - x^2)^(m/2) itself, without the square
      // root: exact, so that an exact midpoint (P_2^2 = 3 (1 - x^2)) stays one.
      mpfr_sqr(t.v, x.v, r);
      mpfr_ui_sub(t.v, 1, t.v, r);
      if (m % 2 == 0) {
        mpfr_pow_ui(prev.v, t.v, static_cast<unsigned long>(m / 2), r);
      } else {
        mpfr_sqrt(t.v, t.v, r);
        mpfr_pow_ui(prev.v, t.v, static_cast<unsigned long>(m), r);
      }
      for (std::uint64_t k = 1; k <= m; ++k) {
        mpfr_mul_ui(prev.v, prev.v, static_cast<unsigned long>(2 * k - 1), r);
      }
      mpfr_mul_ui(cur.v, x.v, static_cast<unsigned long>(2 * m + 1), r);
      mpfr_mul(cur.v, cur.v, prev.v, r);
      if (n == m) mpfr_set(cur.v, prev.v, r);
      first = m + 2, end = n + 1;
      mpfr_set_ui(sum.v, 4 * (m + 1), r);
      break;
    }
  }
  const bool order_above_degree = (f == family::sph_legendre || f == family::assoc_legendre) && n < m;
  if (n == 0 && !order_above_degree && f != family::sph_legendre) mpfr_set_ui(cur.v, 1, r);
  if (order_above_degree) mpfr_set_ui(cur.v, 0, r);
  mpfr_abs(env.v, prev.v, r);
  mpfr_abs(t.v, cur.v, r);
  mpfr_max(env.v, env.v, t.v, r);
  for (std::uint64_t k = first; k < end && n >= 1; ++k) {
    switch (f) {
      case family::hermite:
        mpfr_mul(t.v, x.v, cur.v, r);
        mpfr_mul_2ui(t.v, t.v, 1, r);
        mpfr_mul_ui(u.v, prev.v, static_cast<unsigned long>(2 * k), r);
        mpfr_sub(next.v, t.v, u.v, r);
        break;
      case family::laguerre:
      case family::assoc_laguerre:
        mpfr_ui_sub(t.v, static_cast<unsigned long>(2 * k + m - 1), x.v, r);
        mpfr_mul(t.v, t.v, cur.v, r);
        mpfr_mul_ui(u.v, prev.v, static_cast<unsigned long>(k + m - 1), r);
        mpfr_sub(next.v, t.v, u.v, r);
        mpfr_div_ui(next.v, next.v, static_cast<unsigned long>(k), r);
        mpfr_div_ui(t.v, t.v, static_cast<unsigned long>(k), r);
        mpfr_div_ui(u.v, u.v, static_cast<unsigned long>(k), r);
        break;
      case family::legendre:
        mpfr_mul_ui(t.v, x.v, static_cast<unsigned long>(2 * k - 1), r);
        mpfr_mul(t.v, t.v, cur.v, r);
        mpfr_mul_ui(u.v, prev.v, static_cast<unsigned long>(k - 1), r);
        mpfr_sub(next.v, t.v, u.v, r);
        mpfr_div_ui(next.v, next.v, static_cast<unsigned long>(k), r);
        mpfr_div_ui(t.v, t.v, static_cast<unsigned long>(k), r);
        mpfr_div_ui(u.v, u.v, static_cast<unsigned long>(k), r);
        break;
      case family::assoc_legendre:
        mpfr_mul_ui(t.v, x.v, static_cast<unsigned long>(2 * k - 1), r);
        mpfr_mul(t.v, t.v, cur.v, r);
        mpfr_mul_ui(u.v, prev.v, static_cast<unsigned long>(k + m - 1), r);
        mpfr_sub(next.v, t.v, u.v, r);
        mpfr_div_ui(next.v, next.v, static_cast<unsigned long>(k - m), r);
        mpfr_div_ui(t.v, t.v, static_cast<unsigned long>(k - m), r);
        mpfr_div_ui(u.v, u.v, static_cast<unsigned long>(k - m), r);
        break;
      case family::sph_legendre:
        // Q_k = alpha_k (x Q_{k-1} - Q_{k-2}/alpha_{k-1}).
        mpfr_set_ui(alpha.v, static_cast<unsigned long>(2 * k - 1), r);
        mpfr_mul_ui(alpha.v, alpha.v, static_cast<unsigned long>(2 * k + 1), r);
        mpfr_div_ui(alpha.v, alpha.v, static_cast<unsigned long>(k - m), r);
        mpfr_div_ui(alpha.v, alpha.v, static_cast<unsigned long>(k + m), r);
        mpfr_sqrt(alpha.v, alpha.v, r);
        mpfr_mul(t.v, x.v, cur.v, r);
        mpfr_div(u.v, prev.v, alpha_prev.v, r);
        mpfr_sub(next.v, t.v, u.v, r);
        mpfr_mul(next.v, next.v, alpha.v, r);
        mpfr_mul(t.v, t.v, alpha.v, r);
        mpfr_mul(u.v, u.v, alpha.v, r);
        mpfr_set(alpha_prev.v, alpha.v, r);
        break;
    }
    mpfr_abs(t.v, t.v, r);
    mpfr_abs(u.v, u.v, r);
    mpfr_add(t.v, t.v, u.v, r);
    mpfr_abs(u.v, next.v, r);
    mpfr_max(env.v, env.v, u.v, r);
    mpfr_div(t.v, t.v, env.v, r);
    mpfr_add(sum.v, sum.v, t.v, r);
    mpfr_swap(prev.v, cur.v);
    mpfr_swap(cur.v, next.v);
  }
  mpfr_set(value, cur.v, r);
  // 32 (the library's factor) * 2^16 * 2^-p * sum * envelope
  mpfr_mul(bound, sum.v, env.v, MPFR_RNDU);
  mpfr_mul_2si(bound, bound, 5 + 16 - static_cast<long>(p), MPFR_RNDU);
  if (a.negative_order) {
    // P_l^-m = (-1)^m (l - m)!/(l + m)! P_l^m: 2m divisions, each within
    // 2^-p of its value, added to the bound.
    for (std::uint64_t j = n - m + 1; j <= n + m; ++j) {
      mpfr_div_ui(value, value, static_cast<unsigned long>(j), r);
      mpfr_div_ui(bound, bound, static_cast<unsigned long>(j), MPFR_RNDU);
    }
    if (m & 1) mpfr_neg(value, value, r);
    mpfr_abs(t.v, value, r);
    mpfr_mul_ui(t.v, t.v, static_cast<unsigned long>(2 * m + 2), MPFR_RNDU);
    mpfr_mul_2si(t.v, t.v, -static_cast<long>(p) + 1, MPFR_RNDU);
    mpfr_add(bound, bound, t.v, MPFR_RNDU);
  }
}

float to_float(const mpfr_t v) { return mpfr_get_flt(v, MPFR_RNDN); }

// The correctly rounded float of the function and the value itself as a
// double (for the error in ulps); false when no precision up to 4096 bits
// decided it (the value is then taken as exact at 4096 bits).
bool reference(family f, const args& a, float& rounded, long double& value) {
  for (mpfr_prec_t p = 160;; p *= 2) {
    mp v(p), b(p), lo(p), hi(p);
    reference_at(f, a, p, v.v, b.v);
    mpfr_sub(lo.v, v.v, b.v, MPFR_RNDD);
    mpfr_add(hi.v, v.v, b.v, MPFR_RNDU);
    rounded = to_float(v.v);
    value = mpfr_get_ld(v.v, MPFR_RNDN);
    if (to_float(lo.v) == to_float(hi.v)) return true;
    if (p >= 4096) return false;
  }
}

// The float ulp at the magnitude of v (subnormal spacing below the normal
// range).

// ---- sampling ----------------------------------------------------------------

// A double evaluation of the function for locating zeros (the plain
// recurrences; P_n^m(x) and the spherical function, P_n^m(cos theta), without
// the factor (1 - x^2)^(m/2) and the normalisation, which have no zeros).
double rough(family f, unsigned n, unsigned m, double x) {
  double prev = 1, cur = 0;
  switch (f) {
    case family::hermite:
      cur = 2 * x;
      for (unsigned k = 1; k < n; ++k) {
        const double next = 2 * x * cur - 2.0 * k * prev;
        prev = cur, cur = next;
        if (std::fabs(cur) > 1e250) prev *= 1e-250, cur *= 1e-250;
      }
      return n == 0 ? 1 : cur;
    case family::laguerre:
    case family::assoc_laguerre:
      cur = m + 1.0 - x;
      for (unsigned k = 2; k <= n; ++k) {
        const double next = ((2.0 * k + m - 1 - x) * cur - (k + m - 1.0) * prev) / k;
        prev = cur, cur = next;
        if (std::fabs(cur) > 1e250) prev *= 1e-250, cur *= 1e-250;
      }
      return n == 0 ? 1 : cur;
    case family::legendre:
      cur = x;
      for (unsigned k = 2; k <= n; ++k) {
        const double next = ((2.0 * k - 1) * x * cur - (k - 1.0) * prev) / k;
        prev = cur, cur = next;
      }
      return n == 0 ? 1 : cur;
    case family::assoc_legendre:
    case family::sph_legendre: {
      const double c = f == family::sph_legendre ? std::cos(x) : x;
      prev = 1;  // P_m^m up to a positive factor
      cur = (2.0 * m + 1) * c;
      if (n == m) return 1;
      for (unsigned k = m + 1; k < n; ++k) {
        const double next = ((2.0 * k + 1) * c * cur - (k + m + 0.0) * prev) / (k + 1.0 - m);
        prev = cur, cur = next;
        if (std::fabs(cur) > 1e250) prev *= 1e-250, cur *= 1e-250;
      }
      return cur;
    }
  }
  return 0;
}

// The oscillatory range of x (of theta for the spherical function).
void oscillatory_range(family f, unsigned n, unsigned m, double& lo, double& hi) {
  switch (f) {
    case family::hermite: hi = std::sqrt(2.0 * n + 1), lo = -hi; return;
    case family::laguerre:
    case family::assoc_laguerre: lo = 0, hi = 4.0 * n + 2.0 * m + 2; return;
    case family::legendre:
    case family::assoc_legendre: lo = -1, hi = 1; return;
    case family::sph_legendre: lo = 0, hi = pi; return;
  }
}

// The sign change of the rough function nearest to x0 within the local
// spacing of the zeros (a bracket refined by bisection), or x0 if none.
double zero_near(family f, unsigned n, unsigned m, double x0, double lo, double hi) {
  const double spacing = (hi - lo) / (n + 1.0) * 0.25;
  double a = x0, fa = rough(f, n, m, a);
  for (int step = 1; step <= 40; ++step) {
    const double b = std::clamp(x0 + ((step & 1) ? 1 : -1) * ((step + 1) / 2) * spacing, lo, hi);
    const double fb = rough(f, n, m, b);
    if ((fa < 0) != (fb < 0)) {
      double l = std::min(a, b), h = std::max(a, b);
      double fl = rough(f, n, m, l);
      for (int i = 0; i < 80 && h - l > 0; ++i) {
        const double mid = 0.5 * (l + h);
        if (mid == l || mid == h) break;
        const double fm = rough(f, n, m, mid);
        if ((fm < 0) == (fl < 0)) l = mid, fl = fm; else h = mid;
      }
      return 0.5 * (l + h);
    }
  }
  return x0;
}

unsigned log_uniform(std::mt19937_64& g, unsigned lo, unsigned hi) {
  std::uniform_real_distribution<double> d(std::log(lo + 1.0), std::log(hi + 1.0));
  return static_cast<unsigned>(std::exp(d(g)) - 1);
}

// Case i: 60 % at and next to a zero (a float within 2^k ulps, k up to 12),
// 40 % uniform over the oscillatory range and a little beyond; degrees
// log-uniform up to max_degree. P_l^m: orders up to 60 for 70 % of the cases
// (higher orders overflow the float range away from +-1), x next to +-1
// (1 - |x| from 2^-24 to 1/2) in a quarter of them, and a tenth of them at
// the negative order.
args sample(family f, std::uint64_t seed, std::uint64_t i, unsigned max_degree) {
  std::mt19937_64 g(seed * 0x9E3779B97F4A7C15ull + i);
  std::uniform_real_distribution<double> unit(0, 1);
  args a{};
  a.n = log_uniform(g, 0, max_degree);
  if (f == family::assoc_laguerre) a.m = log_uniform(g, 0, 200);
  if (f == family::sph_legendre) a.m = a.n == 0 ? 0 : static_cast<unsigned>(g() % (a.n + 1));
  if (f == family::sph_legendre && unit(g) < 0.5) a.m = std::min<unsigned>(a.m, g() % 4);
  if (f == family::assoc_legendre) {
    a.m = a.n == 0 ? 0 : static_cast<unsigned>(g() % (a.n + 1));
    if (unit(g) < 0.7) a.m = std::min<unsigned>(a.m, g() % 61);
  }
  double lo = 0, hi = 0;
  oscillatory_range(f, a.n, a.m, lo, hi);
  const double x0 = lo + (hi - lo) * unit(g);
  const double choice = unit(g);
  if (f == family::assoc_legendre && choice >= 0.75) {
    a.region = "next to +-1";
    const double gap = std::exp2(-std::uniform_real_distribution<double>(1, 24)(g));
    a.x = static_cast<float>(((g() & 1) ? 1 : -1) * (1 - gap));
  } else if (choice < 0.6 && a.n >= 2) {
    a.region = "next to zeros";
    double z = zero_near(f, a.n, a.m, x0, lo, hi);
    float fz = static_cast<float>(z);
    const int k = static_cast<int>(g() % 13);
    const std::int64_t offset =
        static_cast<std::int64_t>(g() % (std::uint64_t{1} << k)) * ((g() & 1) ? 1 : -1);
    for (std::int64_t j = 0; j < std::llabs(offset); ++j) {
      fz = std::nextafter(fz, offset > 0 ? INFINITY : -INFINITY);
    }
    a.x = fz;
  } else {
    a.region = "uniform";
    const double w = hi - lo;
    a.x = static_cast<float>(f == family::legendre || f == family::assoc_legendre
                                 ? std::clamp(x0, -1.0, 1.0)
                                 : x0 + (unit(g) - 0.5) * 0.2 * w);
  }
  if (f == family::legendre || f == family::assoc_legendre) a.x = std::clamp(a.x, -1.0f, 1.0f);
  if (f == family::sph_legendre) a.x = std::clamp(a.x, 0.0f, static_cast<float>(pi));
  // A tenth of the P_l^m cases at the negative order, at the same points
  // (drawn last, so that the other cases stay those of the positive orders).
  if (f == family::assoc_legendre && unit(g) < 0.1 && a.m > 0) {
    a.negative_order = true;
    a.region = "negative orders";
  }
  return a;
}

// ---- the campaign ------------------------------------------------------------

struct tally {
  std::uint64_t cases = 0, correct = 0, undecided = 0;
  double max_ulp = 0;
  args worst{};
  struct miss {
    args a;
    float got, rounded;
    double err;
  };
  std::vector<miss> wrong;
};

void add(tally& to, const tally& from, unsigned list) {
  if (from.cases == 0) return;
  if (from.max_ulp >= to.max_ulp || to.cases == 0) to.max_ulp = from.max_ulp, to.worst = from.worst;
  to.cases += from.cases;
  to.correct += from.correct;
  to.undecided += from.undecided;
  for (const auto& w : from.wrong) {
    if (to.wrong.size() < list) to.wrong.push_back(w);
  }
}

void print_args(family f, const args& a) {
  if (two_degrees_of(f)) {
    std::printf("(%u, %s%u, %a)", a.n, a.negative_order ? "-" : "", a.m, static_cast<double>(a.x));
  } else {
    std::printf("(%u, %a)", a.n, static_cast<double>(a.x));
  }
}

}  // namespace

// The --check mode (see the head of this file).
int check_lines() {
  char line[1024];
  while (std::fgets(line, sizeof line, stdin)) {
    line[std::strcspn(line, "\n")] = 0;
    char* p = line;
    char name[64];
    int used = 0;
    if (std::sscanf(p, "%63s%n", name, &used) != 1) continue;
    p += used;
    const function_info* fi = nullptr;
    for (const auto& candidate : functions) {
      if (std::strcmp(name, candidate.name) == 0) fi = &candidate;
    }
    if (!fi) {
      std::printf("%s unknown\n", line);
      continue;
    }
    const bool two = two_degrees_of(fi->f);
    args a{};
    char* q = nullptr;
    a.n = static_cast<unsigned>(std::strtod(p, &q));
    p = q;
    if (two) {
      const double order = std::strtod(p, &q);
      p = q;
      a.negative_order = order < 0;
      a.m = static_cast<unsigned>(std::fabs(order));
    }
    a.x = static_cast<float>(std::strtod(p, &q));
    p = q;
    float rounded = 0;
    long double value = 0;
    reference(fi->f, a, rounded, value);
    std::printf("%s  reference %a", line, static_cast<double>(rounded));
    for (;;) {
      const double r = std::strtod(p, &q);
      if (q == p) break;
      p = q;
      std::printf(" %s", static_cast<float>(r) == rounded ? "right" : "wrong");
    }
    std::printf("\n");
  }
  return 0;
}

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--check") == 0) return check_lines();
  if (argc < 2) {
    std::fprintf(stderr,
                 "usage: %s LIBRARY [CASES] [FUNCTION...] [--threads N] [--seed S] "
                 "[--max-degree D] [--list N]\n",
                 argv[0]);
    return 2;
  }
  const library lib(argv[1]);
  campaign::options o;
  unsigned max_degree = 2000;
  std::vector<function_info> chosen;
  const auto own = [&](const std::string& option, const char* value) {
    if (option != "--max-degree") return false;
    max_degree = static_cast<unsigned>(std::strtoul(value, nullptr, 10));
    return true;
  };
  if (!campaign::parse_options(argc, argv, functions, o, chosen, own)) return 2;
  const std::uint64_t cases = o.cases, seed = o.seed;
  const unsigned threads = o.threads, list = o.list;
  int status = 0;
  for (const auto& fi : chosen) {
    tally total;
    std::map<std::string, tally> regions;
    std::mutex lock;
    std::atomic<std::uint64_t> next{0};
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t) {
      pool.emplace_back([&] {
        std::map<std::string, tally> mine_by_region;
        for (std::uint64_t i; (i = next.fetch_add(1)) < cases;) {
          const args a = sample(fi.f, seed, i, max_degree);
          tally& mine = mine_by_region[a.region];
          float rounded = 0;
          long double value = 0;
          if (!reference(fi.f, a, rounded, value)) ++mine.undecided;
          const float got = lib.call(fi.f, a);
          ++mine.cases;
          double err = 0;
          if (std::isinf(rounded) || std::isinf(got) || std::isnan(got)) {
            err = got == rounded ? 0 : INFINITY;
          } else {
            err = static_cast<double>(std::fabs(static_cast<long double>(got) - value) /
                                      float_ulp(value));
          }
          if (got == rounded) {
            ++mine.correct;
          } else if (mine.wrong.size() < list) {
            mine.wrong.push_back({a, got, rounded, err});
          }
          if (err > mine.max_ulp || mine.cases == 1) mine.max_ulp = err, mine.worst = a;
        }
        const std::lock_guard<std::mutex> g(lock);
        for (const auto& [name, mine] : mine_by_region) {
          add(total, mine, list);
          add(regions[name], mine, list);
        }
      });
    }
    for (auto& t : pool) t.join();
    std::printf("%-15s %9llu cases (degrees to %u, seed %llu): %.6f %% correctly rounded, "
                "%llu misrounded, max %.3f ulp at ",
                fi.name, static_cast<unsigned long long>(total.cases), max_degree,
                static_cast<unsigned long long>(seed), 100.0 * total.correct / total.cases,
                static_cast<unsigned long long>(total.cases - total.correct), total.max_ulp);
    print_args(fi.f, total.worst);
    std::printf("; %llu references exact at 4096 bits\n",
                static_cast<unsigned long long>(total.undecided));
    for (const auto& [name, t] : regions) {
      std::printf("  %-15s %9llu cases: %.6f %% correctly rounded, max %.3f ulp at ", name.c_str(),
                  static_cast<unsigned long long>(t.cases), 100.0 * t.correct / t.cases, t.max_ulp);
      print_args(fi.f, t.worst);
      std::printf("\n");
    }
    for (const auto& w : total.wrong) {
      std::printf("  misrounded (%s): ", w.a.region);
      print_args(fi.f, w.a);
      std::printf(" = %a, correctly rounded %a, %.3f ulp\n", static_cast<double>(w.got),
                  static_cast<double>(w.rounded), w.err);
    }
    // The same, one tab-separated record a line, for tools/campaign/campaign.py.
    for (const auto& [name, t] : regions) {
      // (a reference exact at 4096 bits is still compared: no case is left out)
      std::printf("summary\t%s\t%s\t%llu\t%llu\t0\t%.3f\t", fi.name, name.c_str(),
                  static_cast<unsigned long long>(t.cases), static_cast<unsigned long long>(t.correct),
                  t.max_ulp);
      print_args(fi.f, t.worst);
      std::printf("\n");
    }
    for (const auto& w : total.wrong) {
      std::printf("misrounded\t%s\t%s\t", fi.name, w.a.region);
      print_args(fi.f, w.a);
      std::printf("\t%a\t%a\t%.3f\tMPFR recurrence with an error bound\n", static_cast<double>(w.got),
                  static_cast<double>(w.rounded), w.err);
    }
    if (total.correct != total.cases) status = 1;
  }
  return status;
}
