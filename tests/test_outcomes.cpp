// The outcomes every exported function shares: a NaN argument gives NaN at
// once without a report (or the value, where the value does not depend on that
// argument); an odd function keeps the sign of a zero argument; a lost nonzero
// value is +0; and a report raises the exception flag of its outcome.
#include <gtest/gtest.h>

#include <cerrno>
#include <cfenv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "mirel.h"
#include "support/errno_check.hpp"

namespace {

using mirel::test::errno_name;
using mirel::test::errno_sentinel;
using mirel::test::same_value;
using mirel::test::with_sentinel;

const float nan = std::numeric_limits<float>::quiet_NaN();
const float inf = std::numeric_limits<float>::infinity();

// Every function as a call of three floats; degrees and orders are passed
// as floats holding whole numbers (up to 2^32 - 1) and converted here.
struct function {
  const char* name;
  int floats;  // how many of the three are float arguments; the rest come first as orders
  int orders;
  std::function<float(const float*)> call;
};

unsigned order(float v) { return static_cast<unsigned>(static_cast<std::uint64_t>(v)); }

const std::vector<function>& all_functions() {
  static const std::vector<function> fs = {
      {"assoc_laguerre", 1, 2, [](const float* a) { return mirel_assoc_laguerref(order(a[0]), order(a[1]), a[2]); }},
      {"assoc_legendre", 1, 2, [](const float* a) { return mirel_assoc_legendref(order(a[0]), order(a[1]), a[2]); }},
      {"beta", 2, 0, [](const float* a) { return mirel_betaf(a[0], a[1]); }},
      {"comp_ellint_1", 1, 0, [](const float* a) { return mirel_comp_ellint_1f(a[0]); }},
      {"comp_ellint_2", 1, 0, [](const float* a) { return mirel_comp_ellint_2f(a[0]); }},
      {"comp_ellint_3", 2, 0, [](const float* a) { return mirel_comp_ellint_3f(a[0], a[1]); }},
      {"cyl_bessel_i", 2, 0, [](const float* a) { return mirel_cyl_bessel_if(a[0], a[1]); }},
      {"cyl_bessel_j", 2, 0, [](const float* a) { return mirel_cyl_bessel_jf(a[0], a[1]); }},
      {"cyl_bessel_k", 2, 0, [](const float* a) { return mirel_cyl_bessel_kf(a[0], a[1]); }},
      {"cyl_neumann", 2, 0, [](const float* a) { return mirel_cyl_neumannf(a[0], a[1]); }},
      {"ellint_1", 2, 0, [](const float* a) { return mirel_ellint_1f(a[0], a[1]); }},
      {"ellint_2", 2, 0, [](const float* a) { return mirel_ellint_2f(a[0], a[1]); }},
      {"ellint_3", 3, 0, [](const float* a) { return mirel_ellint_3f(a[0], a[1], a[2]); }},
      {"expint", 1, 0, [](const float* a) { return mirel_expintf(a[0]); }},
      {"hermite", 1, 1, [](const float* a) { return mirel_hermitef(order(a[0]), a[1]); }},
      {"laguerre", 1, 1, [](const float* a) { return mirel_laguerref(order(a[0]), a[1]); }},
      {"legendre", 1, 1, [](const float* a) { return mirel_legendref(order(a[0]), a[1]); }},
      {"riemann_zeta", 1, 0, [](const float* a) { return mirel_riemann_zetaf(a[0]); }},
      {"sph_bessel", 1, 1, [](const float* a) { return mirel_sph_besself(order(a[0]), a[1]); }},
      {"sph_legendre", 1, 2, [](const float* a) { return mirel_sph_legendref(order(a[0]), order(a[1]), a[2]); }},
      {"sph_neumann", 1, 1, [](const float* a) { return mirel_sph_neumannf(order(a[0]), a[1]); }},
  };
  return fs;
}

std::string describe(const function& f, const float* a) {
  std::string s = std::string(f.name) + "(";
  const int n = f.floats + f.orders;
  for (int i = 0; i < n; ++i) {
    if (i) s += ", ";
    s += i < f.orders ? std::to_string(order(a[i])) : std::to_string(a[i]);
  }
  return s + ")";
}

// Every argument list that takes one of choices[i] in place i.
std::vector<std::vector<float>> every_combination(const std::vector<std::vector<float>>& choices) {
  std::vector<std::vector<float>> sets(1);
  for (const auto& values : choices) {
    std::vector<std::vector<float>> next;
    for (const auto& s : sets) {
      for (float v : values) {
        next.push_back(s);
        next.back().push_back(v);
      }
    }
    sets.swap(next);
  }
  return sets;
}

// Values the other arguments take while one is NaN: every path a function
// has (zero, negative, orders beyond the int range, infinities, NaN itself;
// 2^32 - 256 is among the largest degrees, read as -256 by the Legendre
// functions).
const float other_floats[] = {-inf, -3e9f, -2.5f, -1.0f, -0.0f, 0.0f, 1e-30f, 0.5f,
                              1.0f, 2.0f, 30.0f, 3e9f, inf, nan};
const float other_orders[] = {0.0f, 1.0f, 2.0f, 3.0f, 40.0f, 2147483648.0f, 4294967040.0f};

// Where the value does not depend on the NaN argument, the call gives what
// it gives for a number there: a degree-0 polynomial, a Legendre order above
// the degree, an elliptic integral over the empty range phi = +-0.
bool nan_does_not_matter(const function& f, const float* a, int nan_index) {
  const std::string n = f.name;
  const auto degree = [](float v) {
    const std::int64_t d = static_cast<int>(order(v));
    return d < 0 ? -d - 1 : d;
  };
  if (n == "hermite" || n == "laguerre" || n == "assoc_laguerre") return order(a[0]) == 0;
  if (n == "legendre") return degree(a[0]) == 0;
  if (n == "assoc_legendre") {
    const std::int64_t m = static_cast<int>(order(a[1]));
    return m > degree(a[0]) || (degree(a[0]) == 0 && m == 0);
  }
  if (n == "sph_legendre") {
    const std::int64_t m = static_cast<int>(order(a[1]));
    const std::int64_t k = m < 0 ? -m : m;
    return k > static_cast<std::int64_t>(order(a[0])) || order(a[0]) == 0;
  }
  if (n == "ellint_1" || n == "ellint_2") return nan_index == 0 && a[1] == 0;
  if (n == "ellint_3") return nan_index < 2 && a[2] == 0;
  return false;
}

TEST(NaNArguments, NaNAtOnceWithoutAReportOrTheIndependentValue) {
  for (const function& f : all_functions()) {
    const int n = f.orders + f.floats;
    // Every combination of the other arguments for one NaN float argument.
    for (int nan_index = f.orders; nan_index < n; ++nan_index) {
      std::vector<std::vector<float>> choices;
      for (int i = 0; i < n; ++i) {
        if (i == nan_index) {
          choices.push_back({nan});
        } else if (i < f.orders) {
          choices.emplace_back(std::begin(other_orders), std::end(other_orders));
        } else {
          choices.emplace_back(std::begin(other_floats), std::end(other_floats));
        }
      }
      const auto sets = every_combination(choices);
      for (const auto& s : sets) {
        const auto start = std::chrono::steady_clock::now();
        const auto r = with_sentinel([&] { return f.call(s.data()); });
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        EXPECT_LT(took.count(), 0.5) << describe(f, s.data());
        // Where the value is a number that does not depend on the NaN, that
        // number; otherwise (a domain error of another argument included)
        // the NaN.
        auto expected = r;
        if (nan_does_not_matter(f, s.data(), nan_index - f.orders)) {
          std::vector<float> number = s;
          number[nan_index] = 0.25f;
          expected = with_sentinel([&] { return f.call(number.data()); });
        }
        if (!std::isnan(expected.value)) {
          EXPECT_TRUE(same_value(expected.value, r.value)) << describe(f, s.data());
          EXPECT_EQ(errno_name(expected.error), errno_name(r.error)) << describe(f, s.data());
        } else {
          EXPECT_TRUE(std::isnan(r.value)) << describe(f, s.data()) << " = " << r.value;
          EXPECT_EQ("untouched", errno_name(r.error)) << describe(f, s.data());
        }
      }
    }
  }
}

TEST(NaNArguments, TheIssuesCalls) {
  // Each reported something before, by the path it took.
  EXPECT_EQ("untouched", errno_name(with_sentinel([] { return mirel_cyl_bessel_jf(2, nan); }).error));
  EXPECT_EQ("untouched", errno_name(with_sentinel([] { return mirel_cyl_neumannf(0.5f, nan); }).error));
  EXPECT_EQ("untouched", errno_name(with_sentinel([] { return mirel_ellint_1f(nan, 0.5f); }).error));
  EXPECT_EQ("untouched", errno_name(with_sentinel([] { return mirel_sph_besself(1, nan); }).error));
  // The values that do not depend on the NaN.
  EXPECT_EQ(1.0f, mirel_hermitef(0, nan));
  EXPECT_TRUE(same_value(-0.0f, mirel_assoc_legendref(2, 3, nan)));
  EXPECT_TRUE(same_value(-0.0f, mirel_ellint_2f(nan, -0.0f)));
  EXPECT_TRUE(same_value(0.0f, mirel_ellint_3f(nan, nan, 0.0f)));
}

TEST(NaNArguments, ReturnTheArgumentsNaN) {
  // The first NaN argument, quieted: its sign and payload come back.
  std::uint32_t bits = 0xffc12345u;  // negative quiet NaN with a payload
  float payload;
  std::memcpy(&payload, &bits, sizeof payload);
  for (const float r : {mirel_cyl_bessel_jf(payload, 1.0f), mirel_betaf(2.0f, payload),
                        mirel_ellint_3f(0.5f, payload, nan), mirel_riemann_zetaf(payload)}) {
    std::uint32_t got;
    std::memcpy(&got, &r, sizeof got);
    EXPECT_EQ(bits, got);
  }
}

// A domain error returns the positive quiet NaN, also where an odd order's
// sign is applied after the worker (the two compilers of CI once differed
// there: clang turned the product with -1 into a negation).
TEST(DomainErrors, ThePositiveQuietNaNOnEveryPath) {
  const struct {
    const char* what;
    float (*call)();
  } cases[] = {
      {"P_5^1(2)", [] { return mirel_assoc_legendref(5, 1, 2.0f); }},
      {"P_5^3(-inf)", [] { return mirel_assoc_legendref(5, 3, -INFINITY); }},
      {"P_5^2(1.5)", [] { return mirel_assoc_legendref(5, 2, 1.5f); }},
      {"P_3000^7(-1.0000001)", [] { return mirel_assoc_legendref(3000, 7, -1.0000001f); }},
      {"Y_5^1(inf)", [] { return mirel_sph_legendref(5, 1, INFINITY); }},
      {"Y_5^3(-inf)", [] { return mirel_sph_legendref(5, 3, -INFINITY); }},
      {"Y_5^2(inf)", [] { return mirel_sph_legendref(5, 2, INFINITY); }},
      {"P_3(2)", [] { return mirel_legendref(3, 2.0f); }},
      {"B(-1.5, 2)", [] { return mirel_betaf(-1.5f, 2.0f); }},
      {"j_3(-1)", [] { return mirel_sph_besself(3, -1.0f); }},
  };
  for (const auto& c : cases) {
    const auto r = with_sentinel(c.call);
    EXPECT_EQ("EDOM", errno_name(r.error)) << c.what;
    std::uint32_t bits;
    std::memcpy(&bits, &r.value, sizeof bits);
    EXPECT_EQ(0x7fc00000u, bits) << c.what;
  }
}

// f(+0) = +0 and f(-0) = -0 for every function odd in that argument, without a
// report; even ones give one value at both zeros.
TEST(SignedZeros, OddFunctionsKeepTheSignOfTheArgument) {
  const struct {
    const char* what;
    std::function<float(float)> f;
  } odd[] = {
      {"H_1", [](float x) { return mirel_hermitef(1, x); }},
      {"H_3", [](float x) { return mirel_hermitef(3, x); }},
      {"H_101", [](float x) { return mirel_hermitef(101, x); }},
      {"P_3", [](float x) { return mirel_legendref(3, x); }},
      {"P_-4 = P_3", [](float x) { return mirel_legendref(0xffffffffu - 3u, x); }},
      {"P_5^0", [](float x) { return mirel_assoc_legendref(5, 0, x); }},
      {"P_4^1", [](float x) { return mirel_assoc_legendref(4, 1, x); }},
      {"P_4^-1", [](float x) { return mirel_assoc_legendref(4, 0xffffffffu, x); }},
      {"P_200^51", [](float x) { return mirel_assoc_legendref(200, 51, x); }},
      {"Y_2^1(theta)", [](float t) { return mirel_sph_legendref(2, 1, t); }},
      {"Y_5^-3(theta)", [](float t) { return mirel_sph_legendref(5, 0xffffffffu - 2u, t); }},
      {"J_1", [](float x) { return mirel_cyl_bessel_jf(1, x); }},
      {"J_3", [](float x) { return mirel_cyl_bessel_jf(3, x); }},
      {"J_-1", [](float x) { return mirel_cyl_bessel_jf(-1, x); }},
      {"J_-7", [](float x) { return mirel_cyl_bessel_jf(-7, x); }},
      {"I_1", [](float x) { return mirel_cyl_bessel_if(1, x); }},
      {"I_-3", [](float x) { return mirel_cyl_bessel_if(-3, x); }},
      {"j_1", [](float x) { return mirel_sph_besself(1, x); }},
      {"j_4294967295", [](float x) { return mirel_sph_besself(4294967295u, x); }},
      {"F(phi, 0.5)", [](float p) { return mirel_ellint_1f(0.5f, p); }},
      {"F(phi, 1)", [](float p) { return mirel_ellint_1f(1.0f, p); }},
      {"E(phi, 0.5)", [](float p) { return mirel_ellint_2f(0.5f, p); }},
      {"E(phi, -1)", [](float p) { return mirel_ellint_2f(-1.0f, p); }},
      {"Pi(0.5, phi, 0.5)", [](float p) { return mirel_ellint_3f(0.5f, 0.5f, p); }},
      {"Pi(-inf, phi, 1)", [](float p) { return mirel_ellint_3f(1.0f, -inf, p); }},
  };
  for (const auto& c : odd) {
    for (const float zero : {0.0f, -0.0f}) {
      const auto r = with_sentinel([&] { return c.f(zero); });
      EXPECT_TRUE(same_value(zero, r.value)) << c.what << "(" << zero << ")";
      EXPECT_EQ("untouched", errno_name(r.error)) << c.what << "(" << zero << ")";
    }
  }
  const struct {
    const char* what;
    std::function<float(float)> f;
  } even[] = {
      {"H_2", [](float x) { return mirel_hermitef(2, x); }},
      {"P_4", [](float x) { return mirel_legendref(4, x); }},
      {"P_3^1", [](float x) { return mirel_assoc_legendref(3, 1, x); }},
      {"Y_3^2(theta)", [](float t) { return mirel_sph_legendref(3, 2, t); }},
      {"J_2", [](float x) { return mirel_cyl_bessel_jf(2, x); }},
      {"J_2.5", [](float x) { return mirel_cyl_bessel_jf(2.5f, x); }},
      {"J_3e9", [](float x) { return mirel_cyl_bessel_jf(3e9f, x); }},
      {"I_-2", [](float x) { return mirel_cyl_bessel_if(-2, x); }},
      {"j_2", [](float x) { return mirel_sph_besself(2, x); }},
  };
  for (const auto& c : even) {
    const auto plus = with_sentinel([&] { return c.f(0.0f); });
    const auto minus = with_sentinel([&] { return c.f(-0.0f); });
    EXPECT_TRUE(same_value(plus.value, minus.value)) << c.what;
    if (plus.value == 0) {
      EXPECT_FALSE(std::signbit(plus.value)) << c.what;
    }
    EXPECT_EQ(plus.error, minus.error) << c.what;
  }
}

TEST(SignedZeros, AnUnderflowIsPlusZero) {
  // Each returned -0: the sign of a lost negative value, or a phase applied
  // after the loss.
  const struct {
    const char* what;
    std::function<float()> f;
  } cases[] = {
      {"P_151^151(0x1.fffffep-1)", [] { return mirel_assoc_legendref(151, 151, 0x1.fffffep-1f); }},
      {"P_31^31(0x1.fffffep-1)", [] { return mirel_assoc_legendref(31, 31, 0x1.fffffep-1f); }},
      {"J_17(-2^-149)", [] { return mirel_cyl_bessel_jf(0x1.1p+4f, -0x1p-149f); }},
      {"J_-25(0x1.015526p-77)", [] { return mirel_cyl_bessel_jf(-0x1.9p+4f, 0x1.015526p-77f); }},
      {"I_-23(-2^-149)", [] { return mirel_cyl_bessel_if(-0x1.7p+4f, -0x1p-149f); }},
      {"J_21(-1e-30)", [] { return mirel_cyl_bessel_jf(21, -1e-30f); }},
  };
  for (const auto& c : cases) {
    const auto r = with_sentinel(c.f);
    EXPECT_TRUE(same_value(0.0f, r.value)) << c.what;
    EXPECT_EQ("ERANGE", errno_name(r.error)) << c.what;
  }
}

TEST(SignedZeros, OscillatingLimitsAtInfinityArePlusZero) {
  const struct {
    const char* what;
    std::function<float()> f;
  } cases[] = {
      {"J_-1(inf)", [] { return mirel_cyl_bessel_jf(-1, inf); }},
      {"J_-3(inf)", [] { return mirel_cyl_bessel_jf(-3, inf); }},
      {"J_1(-inf)", [] { return mirel_cyl_bessel_jf(1, -inf); }},
      {"J_-1.25(inf)", [] { return mirel_cyl_bessel_jf(-1.25f, inf); }},
      {"Y_-1(inf)", [] { return mirel_cyl_neumannf(-1, inf); }},
      {"Y_-1.25(inf)", [] { return mirel_cyl_neumannf(-1.25f, inf); }},
      {"Y_-1.75(inf)", [] { return mirel_cyl_neumannf(-1.75f, inf); }},
  };
  for (const auto& c : cases) {
    const auto r = with_sentinel(c.f);
    EXPECT_TRUE(same_value(0.0f, r.value)) << c.what;
    EXPECT_EQ("untouched", errno_name(r.error)) << c.what;
  }
}

// ---- Exception flags ------------------------------------------------------

constexpr int four_flags = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW | FE_UNDERFLOW;

struct flagged {
  float value;
  int error;
  int flags;
};

flagged call_with_clear_flags(const std::function<float()>& f) {
  std::feclearexcept(FE_ALL_EXCEPT);
  const auto r = with_sentinel(f);
  return {r.value, r.error, std::fetestexcept(four_flags)};
}

TEST(ExceptionFlags, EachReportRaisesTheFlagOfItsOutcome) {
  const struct {
    const char* what;
    std::function<float()> f;
    int flag;
  } cases[] = {
      {"zeta(1): EDOM", [] { return mirel_riemann_zetaf(1); }, FE_INVALID},
      {"beta(-0.5, 1): EDOM", [] { return mirel_betaf(-0.5f, 1); }, FE_INVALID},
      {"J_2.5(-1): EDOM", [] { return mirel_cyl_bessel_jf(2.5f, -1); }, FE_INVALID},
      {"Y_0.5(0): EDOM", [] { return mirel_cyl_neumannf(0.5f, 0); }, FE_INVALID},
      {"Ei(0) = -inf", [] { return mirel_expintf(0); }, FE_DIVBYZERO},
      {"K(1) = +inf", [] { return mirel_comp_ellint_1f(1); }, FE_DIVBYZERO},
      {"Pi(0.5, 1) = +inf", [] { return mirel_comp_ellint_3f(1, 0.5f); }, FE_DIVBYZERO},
      {"F(2, 1) = +inf", [] { return mirel_ellint_1f(1, 2); }, FE_DIVBYZERO},
      {"Pi(0.5, 2, -1) = +inf", [] { return mirel_ellint_3f(-1, 0.5f, 2); }, FE_DIVBYZERO},
      {"Y_0(0) = -inf", [] { return mirel_cyl_neumannf(0, 0); }, FE_DIVBYZERO},
      {"K_3(0) = +inf", [] { return mirel_cyl_bessel_kf(3, 0); }, FE_DIVBYZERO},
      {"y_2(0) = -inf", [] { return mirel_sph_neumannf(2, 0); }, FE_DIVBYZERO},
      {"y_2(1e-30) = -inf", [] { return mirel_sph_neumannf(2, 1e-30f); }, FE_OVERFLOW},
      {"H_200(100) = +inf", [] { return mirel_hermitef(200, 100); }, FE_OVERFLOW},
      {"I_0(100) = +inf", [] { return mirel_cyl_bessel_if(0, 100); }, FE_OVERFLOW},
      {"Ei(-100) = +0", [] { return mirel_expintf(-100); }, FE_UNDERFLOW},
      {"Ei(-90): subnormal", [] { return mirel_expintf(-90); }, FE_UNDERFLOW},
      {"K_0(800) = +0", [] { return mirel_cyl_bessel_kf(0, 800); }, FE_UNDERFLOW},
      {"P_1(1e-40): subnormal", [] { return mirel_legendref(1, 1e-40f); }, FE_UNDERFLOW},
      {"J_50(1e-5) = +0", [] { return mirel_cyl_bessel_jf(50, 1e-5f); }, FE_UNDERFLOW},
  };
  for (const auto& c : cases) {
    const flagged r = call_with_clear_flags(c.f);
    EXPECT_EQ(c.flag, r.flags & c.flag) << c.what;
  }
}

TEST(ExceptionFlags, EveryReportOverEveryPath) {
  // Grids through every function: each call that sets errno raises the flag
  // of its outcome.
  const float floats[] = {-inf, -100.0f, -30.5f, -2.5f, -1.0f, -0.5f, -0.0f, 0.0f, 1e-30f,
                          1e-5f, 0.5f, 0.99999994f, 1.0f, 2.0f, 7.5f, 30.0f, 100.0f, 800.0f,
                          3e9f, inf};
  const float orders[] = {0.0f, 1.0f, 3.0f, 40.0f, 200.0f, 4294967040.0f};
  for (const function& f : all_functions()) {
    const int n = f.orders + f.floats;
    std::vector<std::vector<float>> choices;
    for (int i = 0; i < n; ++i) {
      if (i < f.orders) {
        choices.emplace_back(std::begin(orders), std::end(orders));
      } else {
        choices.emplace_back(std::begin(floats), std::end(floats));
      }
    }
    const auto sets = every_combination(choices);
    for (const auto& s : sets) {
      // Degrees in the billions take seconds where they are unsigned; the
      // Legendre functions read 2^32 - 256 as -256, and the spherical Bessel
      // functions settle it at once.
      const std::string name = f.name;
      if ((name == "hermite" || name == "laguerre" || name == "assoc_laguerre" ||
           name == "sph_legendre") && order(s[0]) > 1000)
        continue;
      const flagged r = call_with_clear_flags([&] { return f.call(s.data()); });
      const std::string what = describe(f, s.data()) + " = " + std::to_string(r.value) + ", " +
                               errno_name(r.error);
      if (r.error == EDOM) {
        EXPECT_TRUE(r.flags & FE_INVALID) << what;
      } else if (r.error == ERANGE) {
        const int want = std::fabs(r.value) <= std::numeric_limits<float>::min() ? FE_UNDERFLOW
                         : std::isinf(r.value) ? FE_OVERFLOW | FE_DIVBYZERO  // either: a pole or not
                                               : FE_OVERFLOW;
        EXPECT_TRUE(r.flags & want) << what;
      }
    }
  }
}

TEST(ExceptionFlags, TheCallersFlagsStay) {
  // Raised before the call, lowered by none.
  std::feclearexcept(FE_ALL_EXCEPT);
  std::feraiseexcept(four_flags);
  mirel_hermitef(3, 0.5f);
  mirel_cyl_bessel_kf(0, 800);
  EXPECT_EQ(four_flags, std::fetestexcept(four_flags));
  std::feclearexcept(FE_ALL_EXCEPT);
  std::feraiseexcept(FE_OVERFLOW);
  mirel_riemann_zetaf(1);
  EXPECT_EQ(FE_OVERFLOW | FE_INVALID, std::fetestexcept(FE_OVERFLOW | FE_INVALID));
  std::feclearexcept(FE_ALL_EXCEPT);
}

TEST(ExceptionFlags, ASignallingNaNIsInvalid) {
  // As IEEE arithmetic on it: FE_INVALID, a quiet NaN back, errno untouched.
  const float snan = std::numeric_limits<float>::signaling_NaN();
  std::feclearexcept(FE_ALL_EXCEPT);
  const auto r = with_sentinel([&] { return mirel_expintf(snan); });
  EXPECT_TRUE(std::isnan(r.value));
  std::uint32_t bits;
  std::memcpy(&bits, &r.value, sizeof bits);
  EXPECT_NE(0u, bits & 0x00400000u) << "quiet";
  EXPECT_EQ("untouched", errno_name(r.error));
  EXPECT_EQ(FE_INVALID, std::fetestexcept(four_flags));
  std::feclearexcept(FE_ALL_EXCEPT);
}

}  // namespace
