// One call: the value in shortest decimal and in hexadecimal, and the errno
// outcome, for calls whose results are known to the bit (exact values,
// correctly rounded constants, and the library's documented edge outcomes).
#include <gtest/gtest.h>

#include <cerrno>

#include "mirel_version.h"
#include "numbers.hpp"
#include "tool_runner.hpp"

namespace {

using mirel::app::test::run_tool;

// Runs the tool in process on command lines with known answers and compares its exit status and
// all it prints, as text. Each table row pairs the words of one call with the line it must print,
// and one parameterized test body serves every row. Separate tests cover the help and version
// output and call the two number formatters directly.
struct Call {
  std::vector<std::string> arguments;
  const char* line;
};

// GoogleTest finds this overload by argument-dependent lookup, so a failing case shows its command
// line rather than the raw bytes of the struct.
void PrintTo(const Call& c, std::ostream* os) { *os << mirel::app::test::joined(c.arguments); }

class KnownValue : public testing::TestWithParam<Call> {};

TEST_P(KnownValue, PrintsValueBitsAndErrno) {
  errno = 4711;  // a stale errno of the caller must not show through
  const auto r = run_tool(GetParam().arguments);
  EXPECT_EQ(mirel::app::exit_ok, r.status) << r.err;
  EXPECT_EQ("", r.err);
  // Comparing text tells -0 from 0 and lets nan match nan, neither of which float equality would
  // do.
  EXPECT_EQ(std::string(GetParam().line) + "\n", r.out);
  EXPECT_EQ(4711, errno) << "the tool gives the caller's errno back";
}

// Polynomial rows can be checked by hand: hermite(3, 0.5) is 8 * 0.125 - 12 * 0.5 = -5, and
// hermite(1, x) is 2x, so 2^-149 gives 2^-148, nonzero but subnormal. Test names start with the
// row index, so inserting a row renames those after it.
INSTANTIATE_TEST_SUITE_P(
    Calls, KnownValue,
    testing::Values(
        Call{{"hermite", "3", "0.5"}, "hermite(3, 0.5) = -5 (-0x1.4p+2) errno none"},
        Call{{"mirel_laguerref", "2", "1"}, "laguerre(2, 1) = -0.5 (-0x1p-1) errno none"},
        Call{{"std::legendre", "2", "0.5"}, "legendre(2, 0.5) = -0.125 (-0x1p-3) errno none"},
        // 1/12 and pi, correctly rounded
        Call{{"beta", "2", "3"}, "beta(2, 3) = 0.083333336 (0x1.555556p-4) errno none"},
        Call{{"beta", "0.5", "0.5"}, "beta(0.5, 0.5) = 3.1415927 (0x1.921fb6p+1) errno none"},
        Call{{"comp_ellint_1", "0"}, "comp_ellint_1(0) = 1.5707964 (0x1.921fb6p+0) errno none"},
        Call{{"riemann_zeta", "0"}, "riemann_zeta(0) = -0.5 (-0x1p-1) errno none"},
        Call{{"assoc_legendre", "1", "1", "0.5"}, "assoc_legendre(1, 1, 0.5) = 0.8660254 (0x1.bb67aep-1) errno none"},
        // arguments are echoed as the floats they became
        Call{{"hermite", "1", "0.1"}, "hermite(1, 0.1) = 0.2 (0x1.99999ap-3) errno none"},
        Call{{"hermite", "1", "0x1p-149"}, "hermite(1, 1e-45) = 3e-45 (0x0.000004p-126) errno ERANGE"},
        // edges: poles, domain errors, overflow, exact zeros
        Call{{"expint", "0"}, "expint(0) = -inf (-inf) errno ERANGE"},
        Call{{"riemann_zeta", "1"}, "riemann_zeta(1) = nan (nan) errno EDOM"},
        Call{{"riemann_zeta", "-2"}, "riemann_zeta(-2) = 0 (0x0p+0) errno none"},
        Call{{"legendre", "2", "1.5"}, "legendre(2, 1.5) = nan (nan) errno EDOM"},
        Call{{"hermite", "30", "100"}, "hermite(30, 100) = inf (inf) errno ERANGE"},
        Call{{"cyl_neumann", "0", "0"}, "cyl_neumann(0, 0) = -inf (-inf) errno ERANGE"},
        Call{{"assoc_legendre", "2", "3", "0.5"}, "assoc_legendre(2, 3, 0.5) = -0 (-0x0p+0) errno none"}),
    mirel::app::test::named_by_arguments<Call>);

TEST(Usage, HelpAndVersionGoToStandardOutput) {
  const auto help = run_tool({"--help"});
  EXPECT_EQ(mirel::app::exit_ok, help.status);
  // rfind from position 0 can match only at the start, so this checks a prefix and leaves the rest
  // of the help text free to change.
  EXPECT_EQ(0u, help.out.rfind("usage: mirel FUNCTION ARG...", 0));
  EXPECT_EQ(help.out, run_tool({"help"}).out);
  const auto version = run_tool({"--version"});
  EXPECT_EQ(mirel::app::exit_ok, version.status);
  EXPECT_EQ("mirel " + std::to_string(MIREL_VERSION_MAJOR) + "." + std::to_string(MIREL_VERSION_MINOR) + "." +
                std::to_string(MIREL_VERSION_PATCH) + "\n",
            version.out);
}

TEST(Formatting, ShortestDecimalReadsBackToTheSameFloat) {
  // Includes the extremes of float: the largest finite value, the smallest subnormal (2^-149) and
  // the smallest normal.
  for (float v : {0.1f, 1.0f / 3.0f, 16777216.0f, 3.4028235e38f, 0x1p-149f, 1.17549435e-38f}) {
    const std::string text = mirel::app::shortest(v);
    EXPECT_EQ(v, std::strtof(text.c_str(), nullptr)) << text;
    EXPECT_EQ(v, std::strtof(mirel::app::hexadecimal(v).c_str(), nullptr)) << mirel::app::hexadecimal(v);
  }
  // Reading back would also succeed for a longer text such as 0.100000001, so shortness needs
  // exact spellings.
  EXPECT_EQ("0.1", mirel::app::shortest(0.1f));
  EXPECT_EQ("16777216", mirel::app::shortest(16777216.0f));
  EXPECT_EQ("1e+30", mirel::app::shortest(1e30f));
}

}  // namespace
