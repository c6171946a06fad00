// Hermite, Laguerre and associated Laguerre polynomials: accuracy against
// mpmath (exact rational references) and the edge cases of the recurrences.
#include <gtest/gtest.h>

#include <cctype>
#include <cfloat>
#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "mirel.h"
#include "polynomials/hermite.hpp"
#include "polynomials/laguerre.hpp"
#include "support/errno_check.hpp"
#include "support/reference.hpp"

namespace {

using mirel::test::accuracy;
using mirel::test::errno_sentinel;
using mirel::test::load_reference;
using mirel::test::same_value;
using mirel::test::with_sentinel;

unsigned degree(const mirel::test::reference_case& c, std::size_t i = 0) {
  return static_cast<unsigned>(c.args[i]);
}

struct accuracy_table {
  const char* data;                // tests/data file
  double bound_ulp;                // largest float error allowed
  std::function<float(const mirel::test::reference_case&)> eval;
  const char* name = nullptr;      // test name where the table serves twice
};

std::string name_of(const accuracy_table& t) { return t.name ? t.name : t.data; }
void PrintTo(const accuracy_table& t, std::ostream* os) { *os << name_of(t); }

class PolynomialAccuracy : public ::testing::TestWithParam<accuracy_table> {};

TEST_P(PolynomialAccuracy, FloatUlpsAgainstMpmath) {
  const auto& t = GetParam();
  accuracy acc;
  for (const auto& c : load_reference(t.data)) {
    const float v = t.eval(c);
    acc.add(v, c, "args " + std::to_string(static_cast<double>(c.args[0])) + " " +
                      std::to_string(static_cast<double>(c.args.back())));
    EXPECT_LE(mirel::test::ulp_error(v, c.hi, c.lo), t.bound_ulp) << t.data << " line " << c.line;
  }
  ASSERT_GT(acc.cases, 0u);
  std::cout << acc.summary(t.data) << "\n";
}

const auto hermite = [](const mirel::test::reference_case& c) {
  return mirel_hermitef(degree(c), static_cast<float>(c.args[1]));
};
const auto laguerre = [](const mirel::test::reference_case& c) {
  return mirel_laguerref(degree(c), static_cast<float>(c.args[1]));
};
const auto laguerre_as_assoc = [](const mirel::test::reference_case& c) {
  return mirel_assoc_laguerref(degree(c), 0u, static_cast<float>(c.args[1]));
};
const auto assoc_laguerre = [](const mirel::test::reference_case& c) {
  return mirel_assoc_laguerref(degree(c), degree(c, 1), static_cast<float>(c.args[2]));
};

INSTANTIATE_TEST_SUITE_P(
    Tables, PolynomialAccuracy,
    // Away from zeros the double recurrence leaves the float result correctly
    // rounded; next to a zero of the polynomial cancellation costs a few ulps.
    ::testing::Values(accuracy_table{"hermite", 0.5, hermite},
                      accuracy_table{"hermite_zeros", 1.0, hermite},
                      accuracy_table{"laguerre", 0.5, laguerre},
                      accuracy_table{"laguerre", 0.5, laguerre_as_assoc, "laguerre_as_assoc"},
                      accuracy_table{"laguerre_zeros", 16.0, laguerre},
                      accuracy_table{"assoc_laguerre", 0.5, assoc_laguerre}),
    [](const ::testing::TestParamInfo<accuracy_table>& p) { return name_of(p.param); });

// Every float result is the float nearest to the reference: on the tables
// above, next to the smallest zeros of degrees 33 to 128 (where the recurrence
// over every other degree carries its errors farthest), and on arguments the
// double recurrences misrounded (next to zeros, at
// degrees of 10^4 to 10^5 next to x = 0, tiny x whose value lies on a float
// midpoint to 53 bits, the exact midpoint L_5^62(5) = 6379724.75). L_n and
// L_n^0 give the same bits.
TEST(PolynomialRounding, EveryTableCorrectlyRounded) {
  struct table {
    const char* data;
    std::function<float(const mirel::test::reference_case&)> eval;
  };
  for (const table& t :
       {table{"hermite", hermite}, table{"hermite_zeros", hermite},
        table{"hermite_small_zeros", hermite},
        table{"hermite_hard", hermite}, table{"laguerre", laguerre},
        table{"laguerre_zeros", laguerre}, table{"laguerre_hard", laguerre},
        table{"laguerre_zeros", laguerre_as_assoc}, table{"laguerre_hard", laguerre_as_assoc},
        table{"assoc_laguerre", assoc_laguerre}, table{"assoc_laguerre_hard", assoc_laguerre}}) {
    accuracy acc;
    for (const auto& c : load_reference(t.data)) {
      const float v = t.eval(c);
      acc.add(v, c, std::to_string(c.line));
      // == : the sign of an exact zero is the business of the edge cases.
      EXPECT_EQ(mirel::test::correctly_rounded<float>(c.hi, c.lo), v)
          << t.data << " line " << c.line;
      if (t.eval.target<decltype(laguerre)>() != nullptr) {
        EXPECT_TRUE(same_value(v, laguerre_as_assoc(c))) << t.data << " line " << c.line;
      }
    }
    EXPECT_GT(acc.cases, 0u) << t.data;
    std::cout << acc.summary(std::string(t.data) + " (correctly rounded)") << "\n";
  }
}

// The error estimates of the double recurrences bound their true errors,
// with room, next to zeros and at degrees of 10^5 next to x = 0, where the
// error grows with the square of the degree.
TEST(PolynomialRounding, ErrorEstimatesBoundTheDoubleRecurrences) {
  using namespace mirel::math::detail;
  double largest_ratio = 0;
  const auto check = [&](const char* data, const mirel::test::reference_case& c,
                         estimated<double> e) {
    const long double err = std::fabs((static_cast<long double>(e.value) - c.hi) - c.lo);
    ASSERT_TRUE(e.finite) << data << " line " << c.line;
    EXPECT_LE(err, static_cast<long double>(e.error)) << data << " line " << c.line;
    if (e.error > 0) largest_ratio = std::fmax(largest_ratio, static_cast<double>(err / e.error));
  };
  for (const char* data : {"hermite", "hermite_zeros", "hermite_small_zeros", "hermite_hard"}) {
    for (const auto& c : load_reference(data)) {
      const double x = static_cast<double>(c.args[1]);
      if (degree(c) >= 2) check(data, c, hermite_estimated(degree(c), x));
      // The recurrence over every other degree, where the exported function
      // takes it first (the exact zero of odd degree at x = 0 excluded).
      if (takes_two_step(degree(c)) && !(x == 0 && degree(c) % 2)) {
        const two_step_estimate t = hermite_two_step(degree(c), x);
        if (t.exponent == 0) check(data, c, t.estimate);
      }
    }
  }
  for (const char* data : {"laguerre", "laguerre_zeros", "laguerre_hard"}) {
    for (const auto& c : load_reference(data)) {
      if (degree(c) >= 1) check(data, c, laguerre_estimated<double>(degree(c), 0, static_cast<double>(c.args[1])));
    }
  }
  for (const char* data : {"assoc_laguerre", "assoc_laguerre_hard"}) {
    for (const auto& c : load_reference(data)) {
      if (degree(c) >= 1) {
        check(data, c, laguerre_estimated<double>(degree(c), degree(c, 1), static_cast<double>(c.args[2])));
      }
    }
  }
  std::cout << "largest true error / estimate: " << largest_ratio << "\n";
  EXPECT_LT(largest_ratio, 0.25);
}

// The recurrences in their own working precision, where a wrong coefficient
// order or a wrapped integer would show in the last bits.
template <class T, class F>
accuracy worker_accuracy(const char* data, F eval) {
  accuracy acc;
  for (const auto& c : load_reference(data)) {
    acc.add(eval(c), c, std::to_string(c.line));
  }
  std::cout << acc.summary(data) << "\n";
  return acc;
}

TEST(PolynomialWorkers, OwnPrecision) {
  using namespace mirel::math::detail;
  const auto h = worker_accuracy<double>("hermite", [](const auto& c) {
    return hermite_imp<double>(degree(c), static_cast<double>(c.args[1]));
  });
  const auto ld = worker_accuracy<double>("laguerre", [](const auto& c) {
    return laguerre_imp<double>(degree(c), static_cast<double>(c.args[1]));
  });
  const auto ll = worker_accuracy<long double>("laguerre", [](const auto& c) {
    return laguerre_imp<long double>(degree(c), c.args[1]);
  });
  const auto al = worker_accuracy<double>("assoc_laguerre", [](const auto& c) {
    return assoc_laguerre_imp<double>(degree(c), degree(c, 1), static_cast<double>(c.args[2]));
  });
  // The recurrences are forward-stable; the largest errors sit next to zeros
  // of the polynomials, where the result is small against the terms that
  // cancel in it.
  EXPECT_LE(h.max_ulp, 1024);
  EXPECT_LE(ld.max_ulp, 4096);
  EXPECT_LE(ll.max_ulp, 16384);
  EXPECT_LE(al.max_ulp, 4096);
}

}  // namespace

namespace {

using mirel::test::outcome;

constexpr float inf = std::numeric_limits<float>::infinity();
constexpr float nan = std::numeric_limits<float>::quiet_NaN();
constexpr unsigned max_unsigned = 4294967295u;

struct edge_case {
  const char* what;
  std::function<float()> call;
  float expected;
  int error;  // errno after the call; the sentinel means untouched
};

void PrintTo(const edge_case& c, std::ostream* os) { *os << c.what; }

// A test name from the description: "L_1^(2^32-1)(0.5)" becomes
// "L_1_2_32m1_0p5" (a minus sign is 'm', a decimal point 'p').
std::string test_name(const edge_case& c) {
  std::string name;
  for (const char* p = c.what; *p; ++p) {
    const char ch = *p;
    if (std::isalnum(static_cast<unsigned char>(ch))) {
      name += ch;
    } else if (ch == '-' || ch == '.') {
      name += ch == '-' ? 'm' : 'p';
    } else if (!name.empty() && name.back() != '_') {
      name += '_';
    }
  }
  while (!name.empty() && name.back() == '_') name.pop_back();
  return name;
}

class PolynomialEdges : public ::testing::TestWithParam<edge_case> {};

TEST_P(PolynomialEdges, ValueAndErrno) {
  const auto& c = GetParam();
  const auto r = with_sentinel(c.call);
  EXPECT_TRUE(same_value(c.expected, r.value)) << c.what;
  EXPECT_EQ(mirel::test::errno_name(c.error), mirel::test::errno_name(r.error)) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PolynomialEdges,
    ::testing::Values(
        // Degree 0 never looks at x.
        edge_case{"H_0(NaN)", [] { return mirel_hermitef(0u, nan); }, 1.0f, errno_sentinel},
        edge_case{"L_0(inf)", [] { return mirel_laguerref(0u, inf); }, 1.0f, errno_sentinel},
        edge_case{"L_0^7(-inf)", [] { return mirel_assoc_laguerref(0u, 7u, -inf); }, 1.0f,
                  errno_sentinel},
        edge_case{"L_0^0(NaN)", [] { return mirel_assoc_laguerref(0u, 0u, nan); }, 1.0f,
                  errno_sentinel},
        // First degrees and one recurrence step, exact in float.
        edge_case{"L_1(0.25)", [] { return mirel_laguerref(1u, 0.25f); }, 0.75f, errno_sentinel},
        edge_case{"L_1^3(0.5)", [] { return mirel_assoc_laguerref(1u, 3u, 0.5f); }, 3.5f,
                  errno_sentinel},
        edge_case{"H_1(-1.5)", [] { return mirel_hermitef(1u, -1.5f); }, -3.0f, errno_sentinel},
        edge_case{"L_2(3)", [] { return mirel_laguerref(2u, 3.0f); }, -0.5f, errno_sentinel},
        edge_case{"H_2(1.5)", [] { return mirel_hermitef(2u, 1.5f); }, 7.0f, errno_sentinel},
        edge_case{"L_2^1(2)", [] { return mirel_assoc_laguerref(2u, 1u, 2.0f); }, -1.0f,
                  errno_sentinel},
        // The order coefficient m + 1 is formed without 32-bit wrap-around.
        edge_case{"L_1^(2^32-1)(0.5)",
                  [] { return mirel_assoc_laguerref(1u, max_unsigned, 0.5f); },
                  static_cast<float>(4294967296.0 - 0.5), errno_sentinel},
        edge_case{"L_2^(2^32-1)(0)", [] { return mirel_assoc_laguerref(2u, max_unsigned, 0.0f); },
                  static_cast<float>(4294967296.0 * 4294967297.0 / 2), errno_sentinel},
        // NaN arguments give NaN without a report.
        edge_case{"H_5(NaN)", [] { return mirel_hermitef(5u, nan); }, nan, errno_sentinel},
        edge_case{"L_5(NaN)", [] { return mirel_laguerref(5u, nan); }, nan, errno_sentinel},
        edge_case{"L_5^2(NaN)", [] { return mirel_assoc_laguerref(5u, 2u, nan); }, nan,
                  errno_sentinel},
        // The largest degrees: NaN at once; beyond the zeros (|x| above
        // sqrt(2n + 1) for H, x <= 0 for L) the overflow is known as soon as
        // the recurrence leaves the double range, with the sign of the
        // leading term.
        edge_case{"H_max(NaN)", [] { return mirel_hermitef(max_unsigned, nan); }, nan,
                  errno_sentinel},
        edge_case{"H_max(1e5)", [] { return mirel_hermitef(max_unsigned, 1e5f); }, inf, ERANGE},
        edge_case{"H_max(-1e5)", [] { return mirel_hermitef(max_unsigned, -1e5f); }, -inf, ERANGE},
        edge_case{"H_(max-1)(-1e5)", [] { return mirel_hermitef(max_unsigned - 1, -1e5f); }, inf,
                  ERANGE},
        edge_case{"L_max(-100)", [] { return mirel_laguerref(max_unsigned, -100.0f); }, inf,
                  ERANGE},
        edge_case{"L_max^0(-100)", [] { return mirel_assoc_laguerref(max_unsigned, 0u, -100.0f); },
                  inf, ERANGE},
        edge_case{"L_max^7(-1)", [] { return mirel_assoc_laguerref(max_unsigned, 7u, -1.0f); },
                  inf, ERANGE},
        edge_case{"L_max^max(NaN)",
                  [] { return mirel_assoc_laguerref(max_unsigned, max_unsigned, nan); }, nan,
                  errno_sentinel},
        // Overflow of the float range, of the double range inside the long
        // double recurrence (reported at both narrowings), and of infinities.
        edge_case{"H_1(3e38)", [] { return mirel_hermitef(1u, 3e38f); }, inf, ERANGE},
        edge_case{"H_2(-3e38)", [] { return mirel_hermitef(2u, -3e38f); }, inf, ERANGE},
        edge_case{"H_3(-3e38)", [] { return mirel_hermitef(3u, -3e38f); }, -inf, ERANGE},
        // Beyond the float range but inside the double one, and subnormal
        // (-12x + 8x^3 at a subnormal x is -12x exactly): reported, although
        // the first recurrence decides the float.
        edge_case{"H_10(-1e4)", [] { return mirel_hermitef(10u, -1e4f); }, inf, ERANGE},
        edge_case{"H_3(1e-40)", [] { return mirel_hermitef(3u, 1e-40f); }, -12.0f * 1e-40f,
                  ERANGE},
        edge_case{"L_10(-1e38)", [] { return mirel_laguerref(10u, -1e38f); }, inf, ERANGE},
        edge_case{"L_10^0(-1e38)", [] { return mirel_assoc_laguerref(10u, 0u, -1e38f); }, inf,
                  ERANGE},
        edge_case{"L_2^2(inf)", [] { return mirel_assoc_laguerref(2u, 2u, inf); }, inf, ERANGE},
        edge_case{"L_1(-inf)", [] { return mirel_laguerref(1u, -inf); }, inf, ERANGE},
        // An infinite x gives the limit of the leading term: 2^n x^n for H,
        // (-x)^n/n! for L (they were NaN, infinity minus infinity).
        edge_case{"H_3(inf)", [] { return mirel_hermitef(3u, inf); }, inf, ERANGE},
        edge_case{"H_3(-inf)", [] { return mirel_hermitef(3u, -inf); }, -inf, ERANGE},
        edge_case{"H_4(-inf)", [] { return mirel_hermitef(4u, -inf); }, inf, ERANGE},
        edge_case{"L_3(inf)", [] { return mirel_laguerref(3u, inf); }, -inf, ERANGE},
        edge_case{"L_3(-inf)", [] { return mirel_laguerref(3u, -inf); }, inf, ERANGE},
        edge_case{"L_4(inf)", [] { return mirel_laguerref(4u, inf); }, inf, ERANGE},
        edge_case{"L_3^2(inf)", [] { return mirel_assoc_laguerref(3u, 2u, inf); }, -inf, ERANGE},
        edge_case{"L_3^0(inf)", [] { return mirel_assoc_laguerref(3u, 0u, inf); }, -inf, ERANGE},
        // H_200(100) is about 5.88e459: +infinity, where the recurrence once
        // formed infinity minus infinity.
        edge_case{"H_200(100)", [] { return mirel_hermitef(200u, 100.0f); }, inf, ERANGE}),
    [](const ::testing::TestParamInfo<edge_case>& p) { return test_name(p.param); });

// Values beyond the double range (exact references up to 1e2428): the float
// result is the infinity of the true value's sign with ERANGE, inside the
// zeros, where the sign comes from the whole recurrence, as well as outside;
// the double workers give the same infinity, and the long double recurrence
// of order 0, whose range holds these values, the value itself.
TEST(PolynomialEdges, BeyondTheDoubleRangeWithTheSignOfTheValue) {
  using namespace mirel::math::detail;
  struct table {
    const char* data;
    std::function<float(const mirel::test::reference_case&)> exported;
    std::function<double(const mirel::test::reference_case&)> worker;
  };
  const table tables[] = {
      {"hermite_beyond_double", hermite,
       [](const auto& c) { return hermite_imp<double>(degree(c), static_cast<double>(c.args[1])); }},
      {"laguerre_beyond_double", laguerre,
       [](const auto& c) { return laguerre_imp<double>(degree(c), static_cast<double>(c.args[1])); }},
      {"laguerre_beyond_double", laguerre_as_assoc,
       [](const auto& c) { return laguerre_imp<double>(degree(c), static_cast<double>(c.args[1])); }},
      {"assoc_laguerre_beyond_double", assoc_laguerre, [](const auto& c) {
         return assoc_laguerre_imp<double>(degree(c), degree(c, 1), static_cast<double>(c.args[2]));
       }},
  };
  for (const auto& t : tables) {
    const auto cases = load_reference(t.data);
    ASSERT_GT(cases.size(), 5u) << t.data;
    for (const auto& c : cases) {
      const float expected = c.hi < 0 ? -inf : inf;
      const auto r = with_sentinel([&] { return t.exported(c); });
      EXPECT_TRUE(same_value(expected, r.value)) << t.data << " line " << c.line;
      EXPECT_EQ(ERANGE, r.error) << t.data << " line " << c.line;
      EXPECT_TRUE(same_value(static_cast<double>(expected), t.worker(c)))
          << t.data << " line " << c.line;
    }
  }
  accuracy wide;
  for (const auto& c : load_reference("laguerre_beyond_double")) {
    wide.add(laguerre_imp<long double>(degree(c), c.args[1]), c, std::to_string(c.line));
  }
  std::cout << wide.summary("laguerre_beyond_double (long double)") << "\n";
  EXPECT_LE(wide.max_ulp, 128);
}

// Next to the smallest zeros at degrees 129 to 4096 every float value is
// beyond the float range: +-infinity with ERANGE and the sign of the value,
// which the recurrence over every other degree decides wherever its
// estimate leaves the zero on one side (the recurrence of every degree
// decides the rest).
TEST(PolynomialEdges, SignsBeyondTheFloatRangeNextToZeros) {
  using namespace mirel::math::detail;
  int decided = 0, cases = 0;
  for (const auto& c : load_reference("hermite_two_step_signs")) {
    const float x = static_cast<float>(c.args[1]);
    const auto r = with_sentinel([&] { return hermite(c); });
    EXPECT_TRUE(same_value(c.hi < 0 ? -inf : inf, r.value)) << "line " << c.line;
    EXPECT_EQ(ERANGE, r.error) << "line " << c.line;
    ASSERT_TRUE(takes_two_step(degree(c))) << "line " << c.line;
    decided += beyond_float_range(hermite_two_step(degree(c), x));
    ++cases;
  }
  std::cout << decided << " of " << cases << " signs decided by the recurrence over every other degree\n";
  EXPECT_GT(decided, cases / 2);
}

// L_n^0 runs in long double and L_n in double: the exported order-zero
// result is exactly the long double recurrence narrowed twice.
TEST(PolynomialEdges, AssocLaguerreOrderZeroIsTheLongDoubleLaguerre) {
  for (const auto& c : load_reference("laguerre")) {
    const unsigned n = degree(c);
    const float x = static_cast<float>(c.args[1]);
    const float wide = mirel_assoc_laguerref(n, 0u, x);
    const float direct =
        static_cast<float>(static_cast<double>(mirel::math::detail::laguerre_imp<long double>(n, x)));
    EXPECT_TRUE(same_value(direct, wide)) << n << " " << x;
  }
}

}  // namespace
