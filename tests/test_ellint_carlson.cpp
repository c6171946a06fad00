// Carlson's symmetric integrals in their own working precision against
// mpmath: duplication, the AGM forms for a zero argument, the closed forms for
// equal arguments and the principal values; then the domain reports and the
// NaN arguments.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>

#include "ellint/carlson.hpp"
#include "ellint_support.hpp"
#include "policies/policy.hpp"
#include "support/errno_check.hpp"

namespace {

using namespace mirel::math::detail;
using mirel::math::policies::errno_policy;
using mirel::test::errno_sentinel;
using mirel::test::measure;
using mirel::test::same_value;
using mirel::test::with_sentinel;

const errno_policy pol;
const double nan = std::numeric_limits<double>::quiet_NaN();

double arg(const mirel::test::reference_case& c, int i) { return static_cast<double>(c.args[i]); }

// Each region of each integral is within a few ulps of its own type (the
// closed forms of RD near their 1.3 ratio threshold and the principal values
// of RJ lose a few more to cancellation); the bounds are a little above the
// measured maxima.
TEST(Carlson, DoubleAgainstMpmath) {
  measure<double>("carlson_rf", 3.0, [](const auto& c) {
    return ellint_rf_imp(arg(c, 0), arg(c, 1), arg(c, 2), pol);
  });
  measure<double>("carlson_rd", 8.0, [](const auto& c) {
    return ellint_rd_imp(arg(c, 0), arg(c, 1), arg(c, 2), pol);
  });
  const auto rj = [](const auto& c) {
    return ellint_rj_imp(arg(c, 0), arg(c, 1), arg(c, 2), arg(c, 3), pol);
  };
  measure<double>("carlson_rj", 12.0, rj);
  // The closed forms subtract two RC values (or RC and 1/sqrt x) and divide
  // by p - y. RJ(x, x, x, p) has no duplication to fall back on when p comes
  // close to x: at p/x = 1.0003 the difference costs some thousand ulps
  // (1e-12 relative). The Legendre forms never take that branch.
  measure<double>("carlson_rj_equal", 6100.0, rj);
  measure<double>("carlson_rc", 3.0, [](const auto& c) {
    return ellint_rc_imp(arg(c, 0), arg(c, 1), pol);
  });
  measure<double>("carlson_rc1p", 2.0, [](const auto& c) {
    return ellint_rc1p_imp(arg(c, 0), pol);
  });
  measure<double>("carlson_rg", 4.0, [](const auto& c) {
    return ellint_rg_imp(arg(c, 0), arg(c, 1), arg(c, 2), pol);
  });
}

// RD and RC in long double, as the incomplete integrals of the second and
// third kinds use them; a double constant left in the long double path
// would show here as an error of 2^11 ulps.
TEST(Carlson, LongDoubleAgainstMpmath) {
  measure<long double>("carlson_rd", 11.0, [](const auto& c) {
    return ellint_rd_imp(c.args[0], c.args[1], c.args[2], pol);
  });
  measure<long double>("carlson_rc", 4.0, [](const auto& c) {
    return ellint_rc_imp(c.args[0], c.args[1], pol);
  });
}

// The public RD promotes a double call to long double and narrows it back:
// the result is the long double value rounded once.
TEST(Carlson, RdEntryPointEvaluatesInLongDouble) {
  for (const auto& c : mirel::test::load_reference("carlson_rd")) {
    const double x = arg(c, 0), y = arg(c, 1), z = arg(c, 2);
    const long double wide = ellint_rd_imp<long double>(x, y, z, pol);
    EXPECT_TRUE(same_value(static_cast<double>(wide), mirel::math::ellint_rd(x, y, z, pol)))
        << "line " << c.line;
  }
}

struct exact_case {
  const char* what;
  double (*eval)();
  double expected;
};

TEST(Carlson, ClosedFormsAndSymmetries) {
  const double pi = 3.141592653589793;
  const exact_case cases[] = {
      {"RF(1,1,1)", [] { return ellint_rf_imp(1.0, 1.0, 1.0, pol); }, 1.0},
      {"RF(0,1,1)", [] { return ellint_rf_imp(0.0, 1.0, 1.0, pol); }, pi / 2},
      {"RC(1,1)", [] { return ellint_rc_imp(1.0, 1.0, pol); }, 1.0},
      {"RC(0,1)", [] { return ellint_rc_imp(0.0, 1.0, pol); }, pi / 2},
      {"RD(1,1,1)", [] { return ellint_rd_imp(1.0, 1.0, 1.0, pol); }, 1.0},
      {"RJ(1,1,1,1)", [] { return ellint_rj_imp(1.0, 1.0, 1.0, 1.0, pol); }, 1.0},
      {"RG(1,1,1)", [] { return ellint_rg_imp(1.0, 1.0, 1.0, pol); }, 1.0},
      {"RG(0,1,1)", [] { return ellint_rg_imp(0.0, 1.0, 1.0, pol); }, pi / 4},
      {"RG(1,0,0)", [] { return ellint_rg_imp(1.0, 0.0, 0.0, pol); }, 0.5},
      {"RC1p(0)", [] { return ellint_rc1p_imp(0.0, pol); }, 1.0},
      // RJ with p = z is RD on the same code path, bit for bit.
      {"RJ(x,y,z,z)", [] { return ellint_rj_imp(0.3, 1.7, 2.5, 2.5, pol); },
       ellint_rd_imp(0.3, 1.7, 2.5, pol)},
      // RD is symmetric in x and y.
      {"RD(y,x,z)", [] { return ellint_rd_imp(1.7, 0.3, 2.5, pol); },
       ellint_rd_imp(0.3, 1.7, 2.5, pol)},
  };
  for (const auto& c : cases) {
    const auto r = with_sentinel(c.eval);
    EXPECT_NEAR(r.value, c.expected, 2e-16 * std::fabs(c.expected)) << c.what;
    EXPECT_EQ(r.error, errno_sentinel) << c.what;
  }
}

TEST(Carlson, DomainErrorsGiveEdomAndNan) {
  const struct {
    const char* what;
    double (*eval)();
  } cases[] = {
      {"RF(0,0,1)", [] { return ellint_rf_imp(0.0, 0.0, 1.0, pol); }},
      {"RF(-1,1,1)", [] { return ellint_rf_imp(-1.0, 1.0, 1.0, pol); }},
      {"RC(1,0)", [] { return ellint_rc_imp(1.0, 0.0, pol); }},
      {"RC(-1,1)", [] { return ellint_rc_imp(-1.0, 1.0, pol); }},
      {"RD(1,1,0)", [] { return ellint_rd_imp(1.0, 1.0, 0.0, pol); }},
      {"RD(0,0,1)", [] { return ellint_rd_imp(0.0, 0.0, 1.0, pol); }},
      {"RJ(1,1,1,0)", [] { return ellint_rj_imp(1.0, 1.0, 1.0, 0.0, pol); }},
      {"RJ(0,0,1,1)", [] { return ellint_rj_imp(0.0, 0.0, 1.0, 1.0, pol); }},
      {"RJ(-1,1,1,1)", [] { return ellint_rj_imp(-1.0, 1.0, 1.0, 1.0, pol); }},
      {"RG(-1,1,1)", [] { return ellint_rg_imp(-1.0, 1.0, 1.0, pol); }},
      {"RC1p(-1)", [] { return ellint_rc1p_imp(-1.0, pol); }},
      {"RD<long double>(1,1,-1)", [] {
         return static_cast<double>(ellint_rd_imp<long double>(1, 1, -1, pol));
       }},
  };
  for (const auto& c : cases) {
    const auto r = with_sentinel(c.eval);
    EXPECT_TRUE(std::isnan(r.value)) << c.what;
    EXPECT_EQ(r.error, EDOM) << c.what;
  }
}

// A NaN reaching a duplication loop leaves it at once with NaN and the report
// an exhausted loop makes: EDOM for RF and RD, nothing for RJ. Running the
// loops to their limit of a million steps would take seconds for this many
// calls, so the time guards against that.
TEST(Carlson, NanArgumentLeavesTheDuplicationAtOnce) {
  const struct {
    const char* what;
    double (*eval)();
    int error;
  } cases[] = {
      {"RF(nan,1,2)", [] { return ellint_rf_imp(nan, 1.0, 2.0, pol); }, EDOM},
      {"RF(1,2,nan)", [] { return ellint_rf_imp(1.0, 2.0, nan, pol); }, EDOM},
      {"RD(nan,1,2)", [] { return ellint_rd_imp(nan, 1.0, 2.0, pol); }, EDOM},
      {"RD(1,2,nan)", [] { return ellint_rd_imp(1.0, 2.0, nan, pol); }, EDOM},
      {"RD<long double>(1,nan,2)", [] {
         return static_cast<double>(ellint_rd_imp<long double>(1, NAN, 2, pol));
       }, EDOM},
      {"RJ(1,2,3,nan)", [] { return ellint_rj_imp(1.0, 2.0, 3.0, nan, pol); }, errno_sentinel},
      {"RJ(nan,2,3,4)", [] { return ellint_rj_imp(nan, 2.0, 3.0, 4.0, pol); }, errno_sentinel},
      // A NaN that never reaches a loop: the AGM test fails at once, the
      // closed forms propagate it.
      {"RF(0,nan,1)", [] { return ellint_rf_imp(0.0, nan, 1.0, pol); }, errno_sentinel},
      {"RC(nan,1)", [] { return ellint_rc_imp(nan, 1.0, pol); }, errno_sentinel},
      {"RC1p(nan)", [] { return ellint_rc1p_imp(nan, pol); }, errno_sentinel},
      {"RG(0,nan,1)", [] { return ellint_rg_imp(0.0, nan, 1.0, pol); }, errno_sentinel},
  };
  const auto start = std::chrono::steady_clock::now();
  for (int repeat = 0; repeat < 100; ++repeat) {
    for (const auto& c : cases) {
      const auto r = with_sentinel(c.eval);
      EXPECT_TRUE(std::isnan(r.value)) << c.what;
      EXPECT_EQ(r.error, c.error) << c.what << ": " << mirel::test::errno_name(r.error);
    }
  }
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
}

}  // namespace
