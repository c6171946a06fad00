// Bad input: a message on stderr naming the problem, a non-zero exit status
// and nothing on stdout.
#include <gtest/gtest.h>

#include <cmath>

#include "catalog.hpp"
#include "numbers.hpp"
#include "tool_runner.hpp"

namespace {

using mirel::app::test::named_by_arguments;
using mirel::app::test::run_tool;

// One row of the tables below: the arguments go to run_tool as they stand, and the shared test
// body holds the result against the message. Since the message is matched as a substring, a row
// can pin down a whole sentence or just the part that tells one error from another, such as "is
// empty".
struct BadInput {
  std::vector<std::string> arguments;
  const char* message;  // a part of what stderr must say
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of BadInput. Without it a failing case would be shown as the raw bytes of the struct instead of
// the command that failed.
void PrintTo(const BadInput& c, std::ostream* os) { *os << mirel::app::test::joined(c.arguments); }

// The fixture adds no state; it exists so that both instantiations below, Calls and Tables, run
// the same body. A new kind of bad input needs only a new row.
class RejectedInput : public testing::TestWithParam<BadInput> {};

// The four checks are expectations rather than assertions, so one run reports a wrong status,
// stray output and a wrong message together.
TEST_P(RejectedInput, SaysWhyAndPrintsNothing) {
  const auto r = run_tool(GetParam().arguments);
  EXPECT_EQ(mirel::app::exit_bad_input, r.status);
  // For table this means that the whole command line, options included, has to be checked before
  // the first row is printed.
  EXPECT_EQ("", r.out);
  EXPECT_NE(std::string::npos, r.err.find(GetParam().message)) << r.err;
  // Searching backwards from position 0 can match only at the very start, so this is a prefix
  // test: the result is 0 if stderr begins with the tool's name and npos otherwise.
  EXPECT_EQ(0u, r.err.rfind("mirel: ", 0)) << r.err;
}

// Calls without a table. The numeric rows sit just past a limit: 4294967296 is 2^32, one more than
// a 32-bit unsigned holds, and 1e-46 is less than half the smallest subnormal float (about
// 1.4e-45), so it would round to 0. GoogleTest wants case names to be unique within an
// instantiation, and these come from the arguments, so don't list the same command twice.
INSTANTIATE_TEST_SUITE_P(
    Calls, RejectedInput,
    testing::Values(
        BadInput{{}, "usage:"},
        BadInput{{"besel_j", "1", "2"}, "unknown function 'besel_j'; did you mean cyl_bessel_j?"},
        BadInput{{"bessel", "1", "2"}, "did you mean cyl_bessel_i, cyl_bessel_j, cyl_bessel_k, sph_bessel?"},
        BadInput{{"zeta", "2"}, "did you mean riemann_zeta?"},
        BadInput{{"frobnicate", "2"}, "unknown function 'frobnicate'; 'mirel list' shows them all"},
        BadInput{{"beta", "1"}, "beta takes 2 arguments (a, b), given 1"},
        BadInput{{"expint", "1", "2"}, "expint takes 1 argument (x), given 2"},
        BadInput{{"beta", "x", "2"}, "'x' is not a number (argument a of beta)"},
        BadInput{{"beta", "1e", "2"}, "'1e' is not a number"},
        BadInput{{"beta", "2", ""}, "'' is not a number (argument b of beta)"},
        BadInput{{"beta", " 2", "2"}, "' 2' is not a number"},
        BadInput{{"hermite", "-1", "2"}, "'-1' is negative; degrees and orders are unsigned (argument n of hermite)"},
        BadInput{{"hermite", "2.5", "2"}, "'2.5' is not a whole number (argument n of hermite)"},
        BadInput{{"hermite", "nan", "2"}, "'nan' is not a whole number"},
        BadInput{{"hermite", "4294967296", "2"}, "beyond the largest unsigned value 4294967295"},
        BadInput{{"expint", "1e39"}, "'1e39' is beyond the float range"},
        BadInput{{"expint", "1e-46"}, "'1e-46' is too small for a float: it rounds to 0"},
        BadInput{{"help", "nosuch"}, "unknown function 'nosuch'"},
        BadInput{{"-", "extra"}, "takes no arguments"},
        BadInput{{"list", "extra"}, "list takes no arguments ('mirel help FUNCTION' describes one function)"},
        BadInput{{"--version", "extra"}, "--version takes no arguments"},
        BadInput{{"--help", "beta"}, "--help takes no arguments"},
        BadInput{{"--points", "5"}, "'--points' is an option of table, not a function; 'mirel --help' shows the usage"},
        BadInput{{"-x"}, "unknown option '-x'; 'mirel --help' shows the usage"}),
    named_by_arguments<BadInput>);

// The limit of 10000000 holds for the product of the ranges as well as for each one: 1:5e3:1 has
// 5000 points, but two of them make 25000000 rows. Rows such as -2:4:1 and --points -3 also show
// that a leading hyphen does not by itself make a word an option.
INSTANTIATE_TEST_SUITE_P(
    Tables, RejectedInput,
    testing::Values(
        BadInput{{"table"}, "table needs a function"},
        BadInput{{"table", "besel_j", "0", "1"}, "did you mean cyl_bessel_j?"},
        BadInput{{"table", "beta", "1:2:1"}, "beta takes 2 arguments"},
        BadInput{{"table", "beta", "1:2:0", "1"}, "range '1:2:0' is endless"},
        BadInput{{"table", "beta", "2:1:1", "1"}, "range '2:1:1' is empty"},
        BadInput{{"table", "beta", "1:2:-0.5", "1"}, "is empty"},
        BadInput{{"table", "beta", "0:inf:1", "1"}, "needs finite ends"},
        BadInput{{"table", "beta", "0:1:nan", "1"}, "needs a finite step"},
        BadInput{{"table", "beta", "0:1e30:1", "1"}, "gives more than 10000000 points"},
        BadInput{{"table", "beta", "1:2", "1"}, "needs a step (start:stop:step) or --points N"},
        BadInput{{"table", "beta", "1:2:3:4", "1"}, "neither a value nor start:stop[:step]"},
        BadInput{{"table", "beta", "1:x:1", "1"}, "'x' is not a number (argument a)"},
        BadInput{{"table", "hermite", "0:4:0.5", "1"}, "degrees and orders take whole steps (argument n)"},
        BadInput{{"table", "hermite", "-2:4:1", "1"}, "'-2' is negative"},
        BadInput{{"table", "hermite", "0:2.5:1", "1"}, "'2.5' is not a whole number"},
        BadInput{{"table", "beta", "-1:1", "1", "--points", "5", "--log"}, "--log needs start and stop of one sign"},
        BadInput{{"table", "beta", "1:2", "1", "--points", "1"}, "--points needs 2 to 10000000 points"},
        BadInput{{"table", "beta", "1:2", "1", "--points", "2.5"}, "--points: '2.5' is not a whole number"},
        BadInput{{"table", "beta", "1", "1", "--points"}, "--points needs a value"},
        BadInput{{"table", "beta", "1", "1", "--format", "json"}, "--format is csv or tsv, not 'json'"},
        BadInput{{"table", "beta", "1", "1", "--log=yes"}, "--log takes no value"},
        BadInput{{"table", "beta", "1", "1", "--colour"}, "unknown option '--colour'"},
        BadInput{{"table", "beta", "1", "1", "--plot", "x.svg"}, "--plot needs a range"},
        BadInput{{"table", "beta", "1:5e3:1", "1:5e3:1"}, "more than 10000000 rows"},
        // options that would change nothing
        BadInput{{"table", "expint", "0:1:0.5", "--log"},
                 "--log spaces start:stop ranges, and no argument is one: '0:1:0.5' has a step of its own"},
        BadInput{{"table", "expint", "0:1:0.1", "--points", "5"},
                 "--points spaces start:stop ranges, and no argument is one: '0:1:0.1' has a step of its own"},
        BadInput{{"table", "beta", "1", "2", "--points", "5"}, "--points spaces start:stop ranges, and no argument is one"},
        BadInput{{"table", "expint", "1:2:1", "--points", "3", "--points", "4"}, "--points is given twice"},
        BadInput{{"table", "expint", "1:2:1", "--ylog"}, "--ylog shapes the plot: it needs --plot FILE.svg"},
        BadInput{{"table", "expint", "1:2:1", "--ylim", "0:1"}, "--ylim shapes the plot"},
        // the points are counted, not a degree
        BadInput{{"table", "expint", "1:2", "--points", "-3"}, "--points needs 2 to 10000000 points, not -3"},
        BadInput{{"table", "expint", "1:2", "--points", "1e8"}, "--points needs 2 to 10000000 points, not 1e8"},
        // only SVG is drawn
        BadInput{{"table", "expint", "0:1:0.5", "--plot", "x.png"}, "--plot draws SVG only: name the file FILE.svg, not 'x.png'"},
        BadInput{{"table", "expint", "0:1:0.5", "--plot", "svg"}, "--plot draws SVG only"},
        BadInput{{"table", "expint", "1:2:1", "--plot", "p.svg", "--ylim", "1:0"}, "--ylim is LO:HI with finite LO < HI, not '1:0'"},
        BadInput{{"table", "expint", "1:2:1", "--plot", "p.svg", "--ylim", "0:inf"}, "--ylim is LO:HI"},
        BadInput{{"table", "expint", "1:2:1", "--plot", "p.svg", "--ylim", "1"}, "--ylim is LO:HI"},
        BadInput{{"table", "expint", "1:2:1", "--plot", "p.svg", "--ylim", "0:1:2"}, "--ylim is LO:HI"},
        BadInput{{"table", "expint", "1:2:1", "--plot", "p.svg", "--ylim=x:1"}, "--ylim is LO:HI"},
        BadInput{{"table", "expint", "1:2:1", "--plot", "p.svg", "--ylog", "--ylim", "-1:1"},
                 "--ylim with --ylog needs LO > 0"},
        BadInput{{"table", "expint", "1:2:1", "--plot", "p.svg", "--ylog=yes"}, "--ylog takes no value"}),
    named_by_arguments<BadInput>);

// The accepted spellings are an optional mirel_ or std:: in front and an optional single f behind.
// The second loop marks the bounds: two prefixes, a doubled f, another letter case or a bare
// prefix find nothing.
TEST(FunctionNames, EverySpellingFindsTheSameFunction) {
  for (const char* name : {"cyl_bessel_j", "cyl_bessel_jf", "mirel_cyl_bessel_j", "mirel_cyl_bessel_jf",
                           "std::cyl_bessel_j", "std::cyl_bessel_jf"}) {
    const auto* f = mirel::app::find_function(name);
    // This must be an assertion, because the next line dereferences the pointer.
    ASSERT_NE(nullptr, f) << name;
    EXPECT_STREQ("mirel_cyl_bessel_jf", f->exported) << name;
  }
  // The "f" is a suffix of the name, not a letter that may be dropped anywhere.
  for (const char* name : {"cyl_bessel_", "mirel_", "f", "cyl_bessel_jff", "Beta", "mirel_std::beta"})
    EXPECT_EQ(nullptr, mirel::app::find_function(name)) << name;
}

TEST(Numbers, RealsAreReadStraightIntoFloat) {
  // Subnormals are kept; a literal between two floats rounds once, to nearest.
  struct Case {
    const char* text;
    float value;
  };
  // The last row catches a detour through double. Its text is 1 + 2^-24, the exact midpoint
  // between 1 and the next float, plus 1e-33. A double drops that tail, and the remaining tie
  // would then round to even, giving 1 instead of 1 + 2^-23.
  for (const Case c : {Case{"0x1p-149", 0x1p-149f}, Case{"1.4e-45", 0x1p-149f}, Case{"-inf", -HUGE_VALF},
                       Case{"3.4028235e38", 3.4028235e38f}, Case{"-0", -0.0f},
                       // halfway between 1 and its successor, plus a little: rounds up
                       Case{"1.000000059604644775390625000000001", 0x1.000002p+0f}}) {
    const auto p = mirel::app::parse_real(c.text);
    // An empty error string is how the parser reports success; the value is looked at only after
    // that.
    ASSERT_EQ("", p.error) << c.text;
    EXPECT_EQ(c.value, static_cast<float>(p.value)) << c.text;
    // The comparison above can't tell -0 from +0, since they are equal, so the sign is checked
    // separately.
    EXPECT_EQ(std::signbit(c.value), std::signbit(p.value)) << c.text;
  }
}

TEST(Numbers, WholeNumbersTakeAnyIntegralSpelling) {
  for (const char* text : {"7", "+7", "7.0", "0.7e1", "0x7"})
    EXPECT_EQ(7.0, mirel::app::parse_whole(text).value) << text;
  // The largest value accepted, 2^32 - 1, must come back exactly. A float could not hold it and
  // would give 4294967296.
  EXPECT_EQ(4294967295.0, mirel::app::parse_whole("4294967295").value);
  // Minus zero is not below zero, so it passes where -1 is rejected as negative.
  EXPECT_EQ("", mirel::app::parse_whole("-0").error);
}

}  // namespace
