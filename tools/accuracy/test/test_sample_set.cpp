// The error measure and the reader behind the published accuracy figures.
#include "sample_set.hpp"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

namespace {

using mirel::accuracy::sample;

// Checks how a float result is scored against a long double reference, both as an error in float
// spacings and as a label for the outcome, and how sample rows are read from a file. The first two
// tests build their samples through this helper, which takes the reference and its rounded float
// separately, so infinity can be given for a reference beyond the float range. The reader test
// writes its own small file and loads it back.
sample reference(long double v, float rounded) {
  sample s;
  s.reference = v;
  s.rounded = rounded;
  return s;
}

const float inf = std::numeric_limits<float>::infinity();
const float nan = std::numeric_limits<float>::quiet_NaN();

TEST(AccuracyMeasure, ErrorInFloatUlps) {
  // The error is divided by the float spacing at the reference, which never drops below 2^-149:
  // for 2^-200 a result of 0 gives 2^-200 / 2^-149 = 2^-51. In the last row the spacing goes on
  // past FLT_MAX, giving 3 * 2^21 + 1/8 = 6291456.125.
  struct {
    long double ref;
    float rounded, result;
    double ulps;
  } cases[] = {
      {1.0L, 1.0f, 1.0f, 0.0},
      {1.0L + 0x1p-24L, 1.0f, 1.0f, 0.5},                      // a tie, spacing 2^-23 at 1
      {1.0L, 1.0f, 1.0f + 0x1p-23f, 1.0},
      {-3.0L, -3.0f, -3.0f - 0x1p-22f, 1.0},                   // spacing 2^-22 at 3
      {0x1p-130L, 0x1p-130f, 0x1p-130f + 0x1p-149f, 1.0},      // subnormal spacing
      {0x1p-126L, 0x1p-126f, 0x1p-126f + 0x1p-149f, 1.0},      // FLT_MIN: the same spacing
      {0x1p-200L, 0.0f, 0.0f, 0x1p-51},                        // underflow, measured
      {0.0L, 0.0f, 0x1p-149f, 1.0},                            // an exact zero
      {0x1p+130L, inf, inf, 0.0},                              // overflow that rounds to inf
      {0x1p+130L, inf, FLT_MAX, (0x1p+130 - double{FLT_MAX}) / 0x1p+107},  // spacing 2^107 at 2^130
  };
  for (const auto& c : cases) {
    const sample s = reference(c.ref, c.rounded);
    EXPECT_DOUBLE_EQ(mirel::accuracy::ulp_error(c.result, s), c.ulps) << static_cast<double>(c.ref);
  }
  // A NaN or an infinity has no finite distance from a finite reference, so it counts as
  // infinitely wrong.
  for (float wrong : {nan, inf, -inf})
    EXPECT_EQ(mirel::accuracy::ulp_error(wrong, reference(2.0L, 2.0f)), std::numeric_limits<double>::infinity());
  EXPECT_EQ(mirel::accuracy::ulp_error(-inf, reference(-0x1p+130L, -inf)), 0.0);
}

TEST(AccuracyMeasure, KindOfResult) {
  const sample positive = reference(2.5L, 2.5f), overflow = reference(-0x1p+130L, -inf);
  EXPECT_STREQ(mirel::accuracy::result_kind(2.4f, false, positive), "ok");
  // The flag decides here: the same NaN without it is "nan".
  EXPECT_STREQ(mirel::accuracy::result_kind(nan, true, positive), "refused");
  EXPECT_STREQ(mirel::accuracy::result_kind(nan, false, positive), "nan");
  EXPECT_STREQ(mirel::accuracy::result_kind(inf, false, positive), "inf");
  EXPECT_STREQ(mirel::accuracy::result_kind(-2.5f, false, positive), "sign");
  EXPECT_STREQ(mirel::accuracy::result_kind(-0.0f, false, positive), "ok");  // measured, not a sign error
  EXPECT_STREQ(mirel::accuracy::result_kind(-inf, false, overflow), "ok");
  // An infinity of the wrong sign is reported as "inf", not as "sign".
  EXPECT_STREQ(mirel::accuracy::result_kind(inf, false, overflow), "inf");
}

TEST(AccuracyMeasure, ReadsSampleFiles) {
  const std::string path = testing::TempDir() + "accuracy_samples.tsv";
  std::FILE* f = std::fopen(path.c_str(), "w");
  ASSERT_NE(f, nullptr);
  // Two arguments, the reference and its rounded float per row, in decimal or hex; the comment and
  // the blank line must yield no sample.
  std::fputs("# comment\n3\t0x1.8p+0\t-1.23456789012345678901e+40\tinf\n\n0\t-0x1p-149\t0\t0x0p+0\n", f);
  std::fclose(f);
  const auto cases = mirel::accuracy::load_samples(path, 2);
  // Stops the test before the indexing below could run past the end.
  ASSERT_EQ(cases.size(), 2u);
  EXPECT_EQ(cases[0].args[0], 3.0);
  EXPECT_EQ(cases[0].args[1], 1.5);
  EXPECT_EQ(cases[0].reference, -1.23456789012345678901e+40L);
  EXPECT_EQ(cases[0].rounded, inf);
  EXPECT_EQ(cases[1].args[1], -0x1p-149);
  // Three arguments would need five columns, and these rows have four.
  EXPECT_THROW(mirel::accuracy::load_samples(path, 3), std::runtime_error);
  EXPECT_THROW(mirel::accuracy::load_samples(path + ".missing", 2), std::runtime_error);
  std::remove(path.c_str());
}

}  // namespace
