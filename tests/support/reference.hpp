// Test harness: reference values produced by tools/gen_reference.py with
// mpmath, and error measurement in units in the last place of the type under
// test.
//
// A data file tests/data/NAME.tsv holds one case a line: the arguments (exact:
// integers or hex floats), then the reference split into two x87 long double
// words hi + lo (hi correctly rounded to 64 bits, lo the rest), so the
// reference carries about 128 significant bits. '#' starts a comment.
#ifndef MIREL_TEST_SUPPORT_REFERENCE_HPP
#define MIREL_TEST_SUPPORT_REFERENCE_HPP

#include <cmath>
#include <cstddef>
#include <limits>
#include <string>
#include <vector>

namespace mirel::test {

struct reference_case {
  std::vector<long double> args;
  long double hi = 0;  // reference value, rounded to 64 significant bits
  long double lo = 0;  // reference minus hi
  int line = 0;
};

// Reads tests/data/NAME.tsv; fails the calling test if the file is missing.
std::vector<reference_case> load_reference(const std::string& name);

// The reference rounded correctly (to nearest, ties to even) to T.
template <class T>
T correctly_rounded(long double hi, long double lo) {
  const T r = static_cast<T>(hi);
  if (lo == 0 || std::isnan(hi) || std::isinf(r)) return r;
  const long double diff = hi - static_cast<long double>(r);  // exact
  if (diff == 0) {
    // hi is representable; lo decides only whether we stay (it is far below
    // half an ulp of T).
    return r;
  }
  const T other = std::nextafter(r, diff > 0 ? std::numeric_limits<T>::infinity()
                                             : -std::numeric_limits<T>::infinity());
  const long double to_other = static_cast<long double>(other) - hi;
  if (to_other == diff) {  // hi is exactly halfway: lo breaks the tie
    return ((diff > 0) == (lo > 0)) ? other : r;
  }
  return r;
}

// Size of one unit in the last place of T at the magnitude of v (the
// subnormal spacing below the normal range).
template <class T>
long double ulp_of(long double v) {
  const long double a = std::fabs(v);
  int e = (a == 0 || std::isinf(a)) ? std::numeric_limits<T>::min_exponent - 1 : std::ilogb(a);
  if (e < std::numeric_limits<T>::min_exponent - 1) e = std::numeric_limits<T>::min_exponent - 1;
  if (e > std::numeric_limits<T>::max_exponent - 1) e = std::numeric_limits<T>::max_exponent - 1;
  return std::ldexp(1.0L, e - (std::numeric_limits<T>::digits - 1));
}

// |computed - reference| in ulps of T at the reference. Infinite when the
// computed value is NaN or infinite where the reference is not (or the other
// way round, unless the correctly rounded value is that infinity).
template <class T>
double ulp_error(T computed, long double hi, long double lo) {
  const T best = correctly_rounded<T>(hi, lo);
  if (std::isnan(hi) || std::isnan(computed)) {
    return (std::isnan(hi) && std::isnan(computed)) ? 0.0 : INFINITY;
  }
  if (std::isinf(best) || std::isinf(computed)) {
    return computed == best ? 0.0 : INFINITY;
  }
  const long double err = (static_cast<long double>(computed) - hi) - lo;
  return static_cast<double>(std::fabs(err) / ulp_of<T>(hi));
}

// Accumulates the error over a table of cases.
struct accuracy {
  double max_ulp = 0;
  std::size_t cases = 0;
  std::size_t correctly_rounded = 0;
  std::string worst;  // description of the case with the largest error

  template <class T>
  void add(T computed, const reference_case& ref, const std::string& what) {
    const double e = ulp_error<T>(computed, ref.hi, ref.lo);
    ++cases;
    const T best = mirel::test::correctly_rounded<T>(ref.hi, ref.lo);
    if (computed == best || (std::isnan(computed) && std::isnan(best))) ++correctly_rounded;
    if (worst.empty() || e > max_ulp) {
      max_ulp = std::fmax(max_ulp, e);
      worst = what + " (line " + std::to_string(ref.line) + ")";
    }
  }
  double share_correctly_rounded() const {
    return cases ? static_cast<double>(correctly_rounded) / static_cast<double>(cases) : 0.0;
  }
  // One line for the test log, the source of the figures in README.md.
  std::string summary(const std::string& name) const;
};

}  // namespace mirel::test

#endif
