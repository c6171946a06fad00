// The exception layer: message texts, value formatting, the class tree of the
// thrown object, and the throwing actions of the reports.
#include <gtest/gtest.h>

#include <limits>
#include <locale>
#include <memory>
#include <stdexcept>
#include <string>

#include "policies/error_handling.hpp"
#include "policies/narrow_result.hpp"
#include "tools/rounding.hpp"

namespace {

using mirel::math::rounding_error;
using mirel::math::policies::throwing_policy;
using mirel::math::policies::detail::prec_format;
using mirel::math::policies::detail::raise_error;
using mirel::math::policies::detail::replace_all_in_string;

// Runs f, which must throw E, and returns the text of the exception.
template <class E, class F>
std::string thrown_text(F&& f) {
  // An exception that is not an E passes through this handler and fails the calling test in the
  // framework.
  try {
    f();
  } catch (const E& e) {
    return e.what();
  }
  // Reached only when f returns normally. ADD_FAILURE records the failure without returning, so it
  // can be used in a function with a result; the empty string that follows then fails the caller's
  // text comparison too.
  ADD_FAILURE() << "nothing thrown";
  return {};
}

TEST(PrecFormat, ShortestGeneralNotationWithRoundTripDigits) {
  // 17 significant digits for double, with trailing zeros dropped: 0.1 shows its rounding error,
  // while -3.0 stays "-3".
  EXPECT_EQ("0.10000000000000001", prec_format(0.1));
  EXPECT_EQ("1.0000000000000001e+300", prec_format(1e300));
  EXPECT_EQ("-3", prec_format(-3.0));
  EXPECT_EQ("-3000000000", prec_format(-3e9));
  EXPECT_EQ("2147483648", prec_format(2147483648.0L));
  // 21 significant digits, which assumes a long double with a 64-bit significand.
  EXPECT_EQ("0.100000000000000000001", prec_format(0.1L));
  EXPECT_EQ("inf", prec_format(std::numeric_limits<double>::infinity()));
  EXPECT_EQ("nan", prec_format(std::numeric_limits<long double>::quiet_NaN()));
}

TEST(PrecFormat, IgnoresTheGlobalLocale) {
  // "\3" is one char of value 3, meaning groups of three digits. A stream that picked up this
  // facet would print -3,000,000,000.
  struct grouping : std::numpunct<char> {
    char do_thousands_sep() const override { return ','; }
    std::string do_grouping() const override { return "\3"; }
  };
  // The locale owns the facet and deletes it with its last user, so the bare new needs no delete.
  const std::locale saved = std::locale::global(std::locale(std::locale::classic(), new grouping));
  const std::string text = prec_format(-3e9);
  // Restored before the expectation, so that a failure is reported under the original locale.
  std::locale::global(saved);
  EXPECT_EQ("-3000000000", text);
}

TEST(ReplaceAllInString, EveryOccurrenceAndNeverTheInsertedText) {
  std::string s = "mirel::math::itrunc<%1%>(%1%)";
  replace_all_in_string(s, "%1%", "long double");
  EXPECT_EQ("mirel::math::itrunc<long double>(long double)", s);
  // The replacement contains the pattern: a search resuming inside the inserted text would find
  // "a" again and never end.
  s = "a-a";
  replace_all_in_string(s, "a", "aa");
  EXPECT_EQ("aa-aa", s);
  // After the first replacement the string is "%1%1%". The search must go on at index 2, behind
  // the inserted "%1"; starting over at 0 would match across the seam and give "%11%".
  s = "%1%%1%";
  replace_all_in_string(s, "%1%", "%1");
  EXPECT_EQ("%1%1", s);
  s = "abc";
  replace_all_in_string(s, "", "x");  // an empty pattern matches nothing
  EXPECT_EQ("abc", s);
}

TEST(RaiseError, MessageTexts) {
  EXPECT_EQ("Error in function mirel::math::itrunc<double>(double): Value -3000000000 can not be "
            "represented in the target integer type.",
            thrown_text<rounding_error>([] { mirel::math::itrunc(-3e9, throwing_policy()); }));
  EXPECT_EQ("Error in function mirel::math::itrunc<long double>(long double): Value 2147483648 can not "
            "be represented in the target integer type.",
            thrown_text<rounding_error>([] { mirel::math::itrunc(0x1p31L, throwing_policy()); }));
  // Null function and message select default texts, which get the type name and the value filled
  // in.
  EXPECT_EQ("Error in function Unknown function operating on type long double: Cause unknown: error "
            "caused by bad argument with value 0.5",
            thrown_text<std::domain_error>([] { raise_error<std::domain_error>(nullptr, nullptr, 0.5L); }));
  // Without a value argument the type must be named explicitly, and the default message is the
  // shorter one.
  EXPECT_EQ("Error in function f<double>: Cause unknown",
            thrown_text<std::overflow_error>([] { raise_error<std::overflow_error, double>("f<%1%>", nullptr); }));
  // In the message %1% stands for the value, at every occurrence; in the function name above it
  // stands for the type.
  EXPECT_EQ("Error in function g: x = 0.10000000000000001, again 0.10000000000000001",
            thrown_text<std::domain_error>([] { raise_error<std::domain_error>("g", "x = %1%, again %1%", 0.1); }));
}

TEST(ThrowException, CatchableThroughEveryBase) {
  auto raise = [] { mirel::math::itrunc(-3e9, throwing_policy()); };
  EXPECT_THROW(raise(), rounding_error);
  EXPECT_THROW(raise(), std::runtime_error);
  EXPECT_THROW(raise(), std::exception);
  EXPECT_THROW(raise(), mirel::wrapexcept<rounding_error>);
  try {
    raise();
  } catch (const mirel::exception& e) {
    // Null pointers and line -1 mean that no throw location was attached.
    EXPECT_EQ(nullptr, e.throw_function());
    EXPECT_EQ(nullptr, e.throw_file());
    EXPECT_EQ(-1, e.throw_line());
    EXPECT_FALSE(e.has_error_info());
  }
  // A second throw is needed because one handler catches through one base only.
  try {
    raise();
  } catch (const mirel::exception_detail::clone_base& e) {
    // A heap copy rethrows as the same standard exception with the same text.
    const std::unique_ptr<const mirel::exception_detail::clone_base> copy(e.clone());
    // A cross cast between two bases of the thrown object; in its reference form it throws
    // std::bad_cast if the object were no std::exception.
    const std::string original = dynamic_cast<const std::exception&>(e).what();
    EXPECT_EQ(original, thrown_text<rounding_error>([&] { copy->rethrow(); }));
    // This throws anew while e is still being handled. thrown_text catches it inside its own try,
    // so e stays alive until the outer handler ends.
    EXPECT_EQ(original, thrown_text<rounding_error>([&] { e.rethrow(); }));
  }
}

TEST(ThrowingPolicy, ReportsThrowTheirKind) {
  const throwing_policy pol;
  using namespace mirel::math::policies;
  EXPECT_THROW(raise_domain_error("f", "m", 1.0, pol), std::domain_error);
  // Caught as std::logic_error, the base of std::domain_error, so the check does not pin the exact
  // class.
  EXPECT_THROW(raise_pole_error("f", "m", 1.0, pol), std::logic_error);
  EXPECT_THROW(raise_overflow_error<double>("f", "m", pol), std::overflow_error);
  EXPECT_THROW(raise_evaluation_error("f", "m", 1.0, pol), std::domain_error);
  EXPECT_THROW((raise_rounding_error<int>("f", "m", 1.0, pol)), rounding_error);
  // Underflow and subnormal results pass silently.
  EXPECT_EQ(0.0, raise_underflow_error<double>("f", "m", pol));
  // 1e-310 lies below the smallest normal double, about 2.2e-308, and comes back unchanged.
  EXPECT_EQ(1e-310, raise_denormal_error("f", "m", 1e-310, pol));
  // The largest long double does not fit a double. The %1% in the name becomes the target type,
  // not the type of the argument.
  EXPECT_EQ("Error in function narrow<double>: Value exceeds the range of the target type.",
            thrown_text<std::overflow_error>(
                [&] { narrow_result<double>(std::numeric_limits<long double>::max(), "narrow<%1%>", pol); }));
  // 1e-300 is far below the smallest float subnormal, about 1.4e-45, so it narrows to zero without
  // a throw.
  EXPECT_EQ(0.0f, narrow_result<float>(1e-300, "narrow", pol));
}

}  // namespace
