// The errno outcome guarantee: inside the call frame of an exported function
// the caller sees exactly the last report of the call, or its own errno when
// nothing was reported, whatever the C library wrote along the way.
#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <thread>

#include "mirel.h"
#include "policies/call_frame.hpp"
#include "policies/narrow_result.hpp"
#include "support/errno_check.hpp"

namespace {

using namespace mirel::math::policies;
using mirel::test::errno_sentinel;
using mirel::test::with_sentinel;

volatile double minus_thousand = -1000.0;  // volatile: keep exp() out of constant folding

TEST(ErrnoFrame, LibmUnderflowWithoutReportLeavesErrnoUntouched) {
  // Outside a frame glibc's exp reports the underflow of exp(-1000) itself.
  errno = errno_sentinel;
  EXPECT_EQ(0.0, std::exp(minus_thousand));
  ASSERT_EQ(ERANGE, errno) << "this C library no longer writes errno; the test shows nothing";

  // The same evaluation through the frame: the result 0 needs no report.
  const auto r = with_sentinel([] {
    return with_errno_frame(
        [] { return narrow_result<float>(std::exp(minus_thousand), "t", errno_policy()); });
  });
  EXPECT_EQ(0.0f, r.value);
  EXPECT_EQ(errno_sentinel, r.error);
}

TEST(ErrnoFrame, LastReportWinsOverLaterLibmWrites) {
  const auto r = with_sentinel([] {
    return with_errno_frame([] {
      const double nan = raise_domain_error<double>("t", "m", 2.0, errno_policy());
      const double zero = std::exp(minus_thousand);  // writes ERANGE behind our back
      return narrow_result<float>(nan + zero, "t", errno_policy());
    });
  });
  EXPECT_TRUE(std::isnan(r.value));
  EXPECT_EQ(EDOM, r.error);
}

TEST(ErrnoFrame, LaterReportReplacesEarlierOne) {
  const auto r = with_sentinel([] {
    return with_errno_frame([] {
      raise_evaluation_error<double>("t", "m", 1.0, errno_policy());  // EDOM
      return narrow_result<float>(1e39, "t", errno_policy());         // ERANGE
    });
  });
  EXPECT_EQ(ERANGE, r.error);
}

TEST(ErrnoFrame, ReportsDoNotCarryOverToTheNextCall) {
  auto r = with_sentinel([] {
    return with_errno_frame([] { return narrow_result<float>(1e39, "t", errno_policy()); });
  });
  EXPECT_EQ(ERANGE, r.error);
  r = with_sentinel([] {
    return with_errno_frame([] { return narrow_result<float>(2.0, "t", errno_policy()); });
  });
  EXPECT_EQ(errno_sentinel, r.error);
}

TEST(ErrnoFrame, EachThreadSeesItsOwnOutcome) {
  int quiet_errno = 0, reported_errno = 0;
  std::thread quiet([&] {
    errno = errno_sentinel;
    for (int i = 0; i < 100000; ++i) mirel_hermitef(3u, 0.5f);
    quiet_errno = errno;
  });
  std::thread loud([&] {
    errno = errno_sentinel;
    for (int i = 0; i < 100000; ++i) mirel_hermitef(30u, 100.0f);  // overflows
    reported_errno = errno;
  });
  quiet.join();
  loud.join();
  EXPECT_EQ(errno_sentinel, quiet_errno);
  EXPECT_EQ(ERANGE, reported_errno);
}

}  // namespace
