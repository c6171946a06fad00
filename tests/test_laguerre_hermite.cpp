// Hermite, Laguerre and associated Laguerre polynomials: accuracy against
// mpmath (exact rational references) and the edge cases of the recurrences.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <functional>
#include <limits>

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
};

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
                      accuracy_table{"laguerre", 0.5, laguerre_as_assoc},
                      accuracy_table{"laguerre_zeros", 16.0, laguerre},
                      accuracy_table{"assoc_laguerre", 0.5, assoc_laguerre}));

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
