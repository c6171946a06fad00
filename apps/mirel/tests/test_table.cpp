// Tables: the header, one row per combination with the last argument turning
// fastest, and the points each kind of range gives.
#include <gtest/gtest.h>

#include "catalog.hpp"
#include "ranges.hpp"
#include "tool_runner.hpp"

namespace {

using mirel::app::test::lines_of;
using mirel::app::test::run_tool;

TEST(Table, HeaderRowsAndErrnoColumn) {
  const auto r = run_tool({"table", "cyl_bessel_j", "0:1.5:0.5", "-2.5:10:2.5"});
  ASSERT_EQ(mirel::app::exit_ok, r.status) << r.err;
  EXPECT_EQ("", r.err);
  const auto lines = lines_of(r.out);
  ASSERT_EQ(1u + 4 * 6, lines.size());
  EXPECT_EQ("nu,x,cyl_bessel_j,errno", lines[0]);
  EXPECT_EQ("0,-2.5,-0.048383776,none", lines[1]);
  EXPECT_EQ("0,0,1,none", lines[2]);
  EXPECT_EQ("0.5,-2.5,nan,EDOM", lines[7]);  // a non-integer order at negative x
  EXPECT_EQ("1.5,10,0.19798249,none", lines[24]);
  for (const auto& line : lines) EXPECT_EQ(3, std::count(line.begin(), line.end(), ',')) << line;
}

TEST(Table, TabSeparatedWithFixedAndWholeArguments) {
  const auto r = run_tool({"table", "--format", "tsv", "assoc_legendre", "2", "0:3:1", "0.5"});
  ASSERT_EQ(mirel::app::exit_ok, r.status) << r.err;
  EXPECT_EQ(
      "l\tm\tx\tassoc_legendre\terrno\n"
      "2\t0\t0.5\t-0.125\tnone\n"
      "2\t1\t0.5\t1.299038\tnone\n"
      "2\t2\t0.5\t2.25\tnone\n"
      "2\t3\t0.5\t-0\tnone\n",
      r.out);
}

TEST(Table, OptionsMayStandAnywhereAndTakeAnEqualsSign) {
  const auto a = run_tool({"table", "hermite", "--points=3", "2", "0:1", "--format=tsv"});
  const auto b = run_tool({"table", "--format", "tsv", "hermite", "2", "0:1", "--points", "3"});
  EXPECT_EQ(mirel::app::exit_ok, a.status) << a.err;
  EXPECT_EQ(a.out, b.out);
  EXPECT_EQ(4u, lines_of(a.out).size());
}

TEST(Table, PointsAndLogSpaceTheStartStopRangesBesideStepRanges) {
  // nu has its own step; only x is spaced by --points and --log.
  const auto r = run_tool({"table", "cyl_bessel_k", "0:1:1", "1:100", "--points", "3", "--log"});
  ASSERT_EQ(mirel::app::exit_ok, r.status) << r.err;
  std::vector<std::string> arguments;
  for (const auto& line : lines_of(r.out)) arguments.push_back(line.substr(0, line.find(',', line.find(',') + 1)));
  EXPECT_EQ((std::vector<std::string>{"nu,x", "0,1", "0,10", "0,100", "1,1", "1,10", "1,100"}), arguments);
}

struct RangeCase {
  const char* text;
  mirel::app::Kind kind;
  mirel::app::Spacing spacing;
  std::vector<double> values;
};

void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.text; }

class Ranges : public testing::TestWithParam<RangeCase> {};

TEST_P(Ranges, GiveTheirPoints) {
  const auto& c = GetParam();
  const mirel::app::Argument argument{"t", c.kind};
  const auto axis = mirel::app::parse_axis(c.text, argument, c.spacing);
  ASSERT_EQ("", axis.error);
  EXPECT_EQ(c.values, axis.values);
}

using mirel::app::Kind;
using mirel::app::Spacing;
const float tenth = 0.1f, three_tenths = 0.3f, seven_tenths = 0.7f;  // the floats nearest to the decimals

INSTANTIATE_TEST_SUITE_P(
    Table, Ranges,
    testing::Values(
        RangeCase{"2.5", Kind::real, {}, {2.5}},
        // points start + i*step rounded to float, not sums of rounded steps;
        // the last point is the stop itself
        RangeCase{"0:1:0.1", Kind::real, {}, {0, tenth, 0.2f, three_tenths, 0.4f, 0.5, 0.6f, seven_tenths, 0.8f, 0.9f, 1}},
        RangeCase{"0.3:0:-0.1", Kind::real, {}, {three_tenths, 0.2f, tenth, 0}},
        RangeCase{"0:1:0.4", Kind::real, {}, {0, 0.4f, 0.8f}},  // a step that does not reach the stop
        RangeCase{"1:1:5", Kind::real, {}, {1}},
        RangeCase{"-1:1", Kind::real, Spacing{5, false}, {-1, -0.5, 0, 0.5, 1}},
        RangeCase{"1:1000", Kind::real, Spacing{4, true}, {1, 10, 100, 1000}},
        RangeCase{"-1:-100", Kind::real, Spacing{3, true}, {-1, -10, -100}},
        RangeCase{"10:0:-5", Kind::whole, {}, {10, 5, 0}},
        // whole numbers from spaced points: rounded, repeats dropped
        RangeCase{"0:3", Kind::whole, Spacing{5, false}, {0, 1, 2, 3}},
        RangeCase{"1:100", Kind::whole, Spacing{7, true}, {1, 2, 5, 10, 22, 46, 100}},
        // a step below the float spacing gives each float once
        RangeCase{"1:1.0000002:1e-8", Kind::real, {}, {1, 0x1.000002p+0f, 0x1.000004p+0f}}),
    [](const testing::TestParamInfo<RangeCase>& c) {
      return mirel::app::test::case_name(c.index, {c.param.text});
    });

}  // namespace
