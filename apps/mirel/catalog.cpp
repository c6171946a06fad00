// The 21 functions of the library as the tool presents them. The texts
// restate the conventions and errno outcomes documented in mirel.h and
// README.md; keep them in step when those change.
#include "catalog.hpp"

#include <algorithm>
#include <map>

#include "mirel.h"

namespace mirel::app {
namespace {

// R and W keep the argument lists below readable: R marks an argument carried in Value::real, W
// one carried in Value::whole.
constexpr Kind R = Kind::real;
constexpr Kind W = Kind::whole;

// Rows stand in alphabetical order, and `list` prints them in that order. Within a row the arity,
// the number of braced arguments and the a[...] reads in the lambda must agree, because callers
// fill exactly arity values and the lambda reads them unchecked. The union member read must match
// the declared kind: assoc_laguerre declares W, W, R and reads whole, whole, real. A mismatch
// would pass raw bits, so that 1.0f arrived as the degree 1065353216. The lambdas capture nothing,
// which lets them convert to the plain function pointer in call.
const std::vector<Function> functions = {
    {"assoc_laguerre", "mirel_assoc_laguerref", 3, {{"n", W}, {"m", W}, {"x", R}},
     "associated Laguerre polynomial L_n^m(x)",
     "Degree n, then order m, then x. Every degree, order and argument is\n"
     "evaluated; none is rejected. m = 0 is evaluated in long double.\n",
     "ERANGE: the value leaves the double or the float range (+-inf, +0 or a\n"
     "subnormal value).\n"
     "A NaN x gives NaN without a report; L_0^m(NaN) = 1.\n",
     [](const Value* a) { return mirel_assoc_laguerref(a[0].whole, a[1].whole, a[2].real); }},
    {"assoc_legendre", "mirel_assoc_legendref", 3, {{"l", W}, {"m", W}, {"x", R}},
     "associated Legendre function P_l^m(x), without the Condon-Shortley phase",
     "P_l^m(x) = (1 - x^2)^(m/2) d^m/dx^m P_l(x) for -1 <= x <= 1, without the\n"
     "phase (-1)^m, as the C++17 assoc_legendre: assoc_legendre 1 1 0.5 is\n"
     "+0.8660254. An order m > l gives 0 (-0 for odd m).\n"
     "Order -k, passed as 4294967296 - k, is (-1)^k (l-k)!/(l+k)! P_l^k(x);\n"
     "degree -l-1 (4294967296 - l - 1) is degree l.\n",
     "EDOM (NaN): |x| > 1, or an order -k with k > l (2147483648 always).\n"
     "ERANGE: the value leaves the float range (or an intermediate the double\n"
     "range): +-inf, or +0 for an underflow.\n"
     "A NaN x gives NaN without a report, but 0 for m > l and 1 for l = m = 0.\n",
     [](const Value* a) { return mirel_assoc_legendref(a[0].whole, a[1].whole, a[2].real); }},
    {"beta", "mirel_betaf", 2, {{"a", R}, {"b", R}},
     "beta function B(a, b) = Gamma(a) Gamma(b) / Gamma(a + b)",
     "Defined for a > 0 and b > 0. An infinite argument gives the limit +0.\n",
     "EDOM (NaN): a <= 0 or b <= 0 (-0 included).\n"
     "ERANGE: B leaves the float range: +inf for two tiny arguments, +0 or a\n"
     "subnormal value for large ones.\n",
     [](const Value* a) { return mirel_betaf(a[0].real, a[1].real); }},
    {"comp_ellint_1", "mirel_comp_ellint_1f", 1, {{"k", R}},
     "complete elliptic integral of the first kind K(k)",
     "Modulus k (not the parameter m = k^2), -1 <= k <= 1.\n",
     "EDOM (NaN): |k| > 1.\n"
     "ERANGE (+inf): |k| = 1, the pole.\n",
     [](const Value* a) { return mirel_comp_ellint_1f(a[0].real); }},
    {"comp_ellint_2", "mirel_comp_ellint_2f", 1, {{"k", R}},
     "complete elliptic integral of the second kind E(k)",
     "Modulus k (not the parameter m = k^2), -1 <= k <= 1.\n",
     "EDOM (NaN): |k| > 1.\n",
     [](const Value* a) { return mirel_comp_ellint_2f(a[0].real); }},
    {"comp_ellint_3", "mirel_comp_ellint_3f", 2, {{"k", R}, {"nu", R}},
     "complete elliptic integral of the third kind Pi(nu, k)",
     "Pi(nu, k) = int_0^(pi/2) dt / ((1 - nu sin^2 t) sqrt(1 - k^2 sin^2 t)):\n"
     "modulus k first, then the characteristic nu; the integrand has a pole\n"
     "where nu sin^2 t = 1. 1 - nu is formed in float (nu = 1e-8 gives 1).\n"
     "Pi(-inf, k) is the limit +0.\n",
     "EDOM (NaN): |k| > 1, and nu >= 1 (the pole of the integrand inside the\n"
     "range).\n"
     "ERANGE (+inf): |k| = 1 with nu < 1, the pole of K(1).\n",
     [](const Value* a) { return mirel_comp_ellint_3f(a[0].real, a[1].real); }},
    {"cyl_bessel_i", "mirel_cyl_bessel_if", 2, {{"nu", R}, {"x", R}},
     "modified Bessel function of the first kind I_nu(x)",
     "Order first, then x. Every real order: I_-nu = I_nu + (2/pi) sin(nu pi) K_nu.\n"
     "Negative x for integer orders only: I_n(-x) = (-1)^n I_n(x).\n"
     "I_nu(0) is 1 for nu = 0 and 0 for nu > 0 and negative integers.\n"
     "An infinite order gives +0.\n",
     "EDOM (NaN): x < 0 with a non-integer order; x = 0 with a negative\n"
     "non-integer order (a pole).\n"
     "ERANGE: +inf beyond the float range (I_nu(+inf) included), +0 below it;\n"
     "orders far beyond x (|nu| >= 2^31 included) give these at once.\n"
     "A NaN argument gives NaN without a report.\n",
     [](const Value* a) { return mirel_cyl_bessel_if(a[0].real, a[1].real); }},
    {"cyl_bessel_j", "mirel_cyl_bessel_jf", 2, {{"nu", R}, {"x", R}},
     "Bessel function of the first kind J_nu(x)",
     "Order first, then x. Every real order: J_-nu = cos(nu pi) J_nu - sin(nu pi) Y_nu,\n"
     "so J_-n = (-1)^n J_n. Negative x for integer orders: J_n(-x) = (-1)^n J_n(x).\n"
     "J_0(0) = 1; J_nu(+inf) = +0 without a report; an infinite order gives +0.\n",
     "EDOM (NaN): x < 0 with a non-integer order; x = 0 with a negative\n"
     "non-integer order; orders of 2^31 and more with x near or above the\n"
     "order. EDOM with the value reached: a recurrence over a million orders\n"
     "or more (non-integer orders above 10^6, x not far below them).\n"
     "ERANGE: +-inf beyond the float range, +0 or a subnormal value below it\n"
     "(orders far beyond x give +0 at once).\n"
     "A NaN argument gives NaN without a report.\n",
     [](const Value* a) { return mirel_cyl_bessel_jf(a[0].real, a[1].real); }},
    {"cyl_bessel_k", "mirel_cyl_bessel_kf", 2, {{"nu", R}, {"x", R}},
     "modified Bessel function of the second kind K_nu(x)",
     "Order first, then x > 0. Every real order: K_-nu = K_nu.\n"
     "K_nu(+inf) = +0 without a report.\n",
     "EDOM (NaN): x < 0; x = 0 with a non-integer order.\n"
     "ERANGE: K_n(0) = +inf for integer n; +inf beyond the float range (an\n"
     "infinite order included), +0 below it.\n"
     "A NaN argument gives NaN without a report.\n",
     [](const Value* a) { return mirel_cyl_bessel_kf(a[0].real, a[1].real); }},
    {"cyl_neumann", "mirel_cyl_neumannf", 2, {{"nu", R}, {"x", R}},
     "Bessel function of the second kind (Neumann function) Y_nu(x)",
     "Order first, then x > 0. Every real order: Y_-nu = sin(nu pi) J_nu + cos(nu pi) Y_nu,\n"
     "so Y_-n = (-1)^n Y_n. Y_nu(+inf) = +0 without a report.\n",
     "EDOM (NaN): x < 0; x = 0 with nu != 0; orders of 2^31 and more with x\n"
     "near or above the order. EDOM with the value reached: a recurrence over\n"
     "a million orders or more (non-integer orders above 10^6, x not far below\n"
     "them).\n"
     "ERANGE: Y_0(0) = -inf; +-inf beyond the float range with the sign of the\n"
     "true value (an infinite order gives -inf), +0 below it.\n"
     "A NaN argument gives NaN without a report.\n",
     [](const Value* a) { return mirel_cyl_neumannf(a[0].real, a[1].real); }},
    {"ellint_1", "mirel_ellint_1f", 2, {{"k", R}, {"phi", R}},
     "incomplete elliptic integral of the first kind F(phi, k)",
     "Modulus k (not the parameter m = k^2) first, then the angle phi in\n"
     "radians; F is odd in phi.\n",
     "EDOM (NaN): |k| > 1.\n"
     "ERANGE: infinite phi; |k| = 1 with |phi| beyond pi/2 (+-inf, a pole); a\n"
     "result beyond the float range.\n"
     "A NaN argument gives NaN without a report; F(+-0, NaN) = +-0.\n",
     [](const Value* a) { return mirel_ellint_1f(a[0].real, a[1].real); }},
    {"ellint_2", "mirel_ellint_2f", 2, {{"k", R}, {"phi", R}},
     "incomplete elliptic integral of the second kind E(phi, k)",
     "Modulus k (not the parameter m = k^2) first, then the angle phi in\n"
     "radians; E is odd in phi.\n",
     "EDOM (NaN): |k| > 1.\n"
     "ERANGE: infinite phi (tested before k); a result beyond the float range.\n"
     "A NaN argument gives NaN without a report; E(+-0, NaN) = +-0.\n",
     [](const Value* a) { return mirel_ellint_2f(a[0].real, a[1].real); }},
    {"ellint_3", "mirel_ellint_3f", 3, {{"k", R}, {"nu", R}, {"phi", R}},
     "incomplete elliptic integral of the third kind Pi(nu, phi, k)",
     "Pi(nu, phi, k) = int_0^phi dt / ((1 - nu sin^2 t) sqrt(1 - k^2 sin^2 t)):\n"
     "modulus k first, then the characteristic nu, then phi in radians; odd in\n"
     "phi. 1 - nu is formed in float. Pi(-inf, phi, k) is +-0 (the sign of\n"
     "phi) wherever the integral converges; every nu with phi = +-0 gives +-0.\n",
     "EDOM (NaN): |k| > 1; a pole of the integrand inside [0, phi]\n"
     "(nu sin^2 phi > 1 below pi/2, and for nu >= 1 every |phi| beyond pi/2);\n"
     "nu = -inf with an infinite phi.\n"
     "ERANGE: |k| = 1 with |phi| beyond pi/2 (+-inf, a pole, as for F); a\n"
     "result beyond the float range (an infinite phi).\n"
     "A NaN argument gives NaN without a report; Pi(nu, +-0, k) = +-0 for a\n"
     "NaN k or nu.\n",
     [](const Value* a) { return mirel_ellint_3f(a[0].real, a[1].real, a[2].real); }},
    {"expint", "mirel_expintf", 1, {{"x", R}},
     "exponential integral Ei(x)",
     "Every real x; for x < 0, Ei(x) = -E1(-x). Ei(-inf) is -0 without a report.\n",
     "ERANGE: -inf at x = +-0; +inf above about 93.25; a subnormal value or +0\n"
     "below about -82.9.\n",
     [](const Value* a) { return mirel_expintf(a[0].real); }},
    {"hermite", "mirel_hermitef", 2, {{"n", W}, {"x", R}},
     "Hermite polynomial H_n(x), physicists' normalisation",
     "H_0 = 1, H_1(x) = 2x. Every degree and argument is evaluated.\n",
     "ERANGE: the value leaves the float range (+-inf). A few degrees past an\n"
     "overflow, inf - inf makes the recurrence NaN, returned without a report\n"
     "(hermite 200 100).\n",
     [](const Value* a) { return mirel_hermitef(a[0].whole, a[1].real); }},
    {"laguerre", "mirel_laguerref", 2, {{"n", W}, {"x", R}},
     "Laguerre polynomial L_n(x)",
     "Every degree and argument is evaluated; L_0(NaN) = 1.\n",
     "ERANGE: the value leaves the float range (+-inf).\n",
     [](const Value* a) { return mirel_laguerref(a[0].whole, a[1].real); }},
    {"legendre", "mirel_legendref", 2, {{"l", W}, {"x", R}},
     "Legendre polynomial P_l(x)",
     "-1 <= x <= 1. Degrees of 2^31 or more are read as the negative int value\n"
     "minus 2^32, and degree -l-1 is degree l (4294967295 is degree 0).\n",
     "EDOM (NaN): |x| > 1.\n"
     "ERANGE: a subnormal result.\n",
     [](const Value* a) { return mirel_legendref(a[0].whole, a[1].real); }},
    {"riemann_zeta", "mirel_riemann_zetaf", 1, {{"x", R}},
     "Riemann zeta function zeta(x)",
     "Every real x. zeta(+inf) = 1, zeta(-inf) = +0, and the trivial zeros\n"
     "zeta(-2n) are +0, all without a report.\n",
     "EDOM (NaN): the pole x = 1.\n"
     "ERANGE: +-inf where |zeta| exceeds the float range (x below about -65).\n",
     [](const Value* a) { return mirel_riemann_zetaf(a[0].real); }},
    {"sph_bessel", "mirel_sph_besself", 2, {{"n", W}, {"x", R}},
     "spherical Bessel function j_n(x)",
     "j_n(x) = sqrt(pi/(2x)) J_(n+1/2)(x); order n first, then x >= 0.\n"
     "j_0(0) = 1, j_n(0) = +0 for n >= 1, j_n(+inf) = +0 without a report.\n",
     "EDOM (NaN): x < 0; from n = 2^31 - 1 on, x near or above the order.\n"
     "EDOM with the value: orders of 999999 and more where the value comes\n"
     "from a recurrence over as many orders (x near or above the order).\n"
     "ERANGE: +0 or a subnormal value below the float range (small x against\n"
     "the order).\n"
     "A NaN x gives NaN without a report.\n",
     [](const Value* a) { return mirel_sph_besself(a[0].whole, a[1].real); }},
    {"sph_legendre", "mirel_sph_legendref", 3, {{"l", W}, {"m", W}, {"theta", R}},
     "spherical associated Legendre function, without the Condon-Shortley phase",
     "sqrt((2l+1)/(4 pi) (l-m)!/(l+m)!) P_l^m(cos theta), theta in radians, with\n"
     "P_l^m as for assoc_legendre: no phase (-1)^m. The C++17 sph_legendre\n"
     "includes that phase, so for odd m the two differ in sign:\n"
     "sph_legendre 1 1 1.5707964 is +0.34549415 here, -0.34549415 there.\n"
     "For odd m and theta outside [0, pi] the value follows sin(theta)^m.\n"
     "Order -k (passed as 4294967296 - k) is (-1)^k times the value of order k.\n",
     "ERANGE: the value leaves the float range (or an intermediate the double\n"
     "range).\n",
     [](const Value* a) { return mirel_sph_legendref(a[0].whole, a[1].whole, a[2].real); }},
    {"sph_neumann", "mirel_sph_neumannf", 2, {{"n", W}, {"x", R}},
     "spherical Neumann function y_n(x)",
     "y_n(x) = sqrt(pi/(2x)) Y_(n+1/2)(x); order n first, then x >= 0.\n"
     "y_n(+inf) = +0 without a report.\n",
     "EDOM (NaN): x < 0; from n = 2^31 - 1 on, x near or above the order.\n"
     "EDOM with the value: orders of 999999 and more where the value comes\n"
     "from a recurrence over as many orders (x near or above the order).\n"
     "ERANGE: -inf at x = +-0 and wherever y_n is beyond the float range\n"
     "(small x against the order).\n"
     "A NaN x gives NaN without a report.\n",
     [](const Value* a) { return mirel_sph_neumannf(a[0].whole, a[1].real); }},
};

// Drops prefix once if name begins with it and otherwise returns name as it came. The result is a
// view into the caller's characters, so it is valid just as long as they are.
std::string_view without_prefix(std::string_view name, std::string_view prefix) {
  // substr clips its count to the length of name, so a name shorter than the prefix, even an empty
  // one, simply compares unequal instead of being read past its end.
  if (name.substr(0, prefix.size()) == prefix) name.remove_prefix(prefix.size());
  return name;
}

// Every accepted spelling of every name, built once; looked up by
// string_view, without a copy of the name.
const std::map<std::string, const Function*, std::less<>>& spellings() {
  // The lambda runs on the first call, once even if several threads arrive together. Building it
  // late also means that functions, itself filled at start-up, exists by the time the running tool
  // looks up a name. The map points into functions, and the pointers stay valid because that
  // vector is const.
  static const auto table = [] {
    std::map<std::string, const Function*, std::less<>> names;
    for (const Function& f : functions) {
      const std::string stem = f.name;
      // Three prefixes, each with and without the f, give six keys a row and 126 for the 21 rows.
      // For beta they are beta, betaf, mirel_beta, mirel_betaf, std::beta and std::betaf; a
      // doubled prefix such as mirel_std::beta is not among them.
      for (const char* prefix : {"", "mirel_", "std::"}) {
        // emplace keeps the entry already present, so a new row named like an existing name plus f
        // could not be reached by that spelling. The present names do not collide.
        names.emplace(prefix + stem, &f);
        names.emplace(prefix + stem + "f", &f);
      }
    }
    return names;
  }();
  return table;
}

// Levenshtein distance: the least number of single-character insertions, deletions and
// substitutions that turn a into b. After round i, row[j] holds the distance between the first i
// characters of a and the first j of b, so one row stands in for the full matrix. If one string is
// empty the result is the length of the other. The time grows with the product of both lengths.
std::size_t edit_distance(std::string_view a, std::string_view b) {
  std::vector<std::size_t> row(b.size() + 1);
  // Round zero: from an empty a, the first j characters of b take j insertions.
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    // diagonal carries the previous round's value of the column to the left, which the single row
    // is about to lose. For column 0 it has to be read before row[0] becomes i.
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t above = row[j];
      // The candidates are deleting a[i - 1], inserting b[j - 1], and matching or substituting,
      // where the comparison adds 0 or 1. Here row[j] is still from the previous round and row[j -
      // 1] already from this one. For bta against beta, b matches at 0, inserting e costs 1, and t
      // and a follow the diagonal at 1, so the result is 1.
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] != b[j - 1])});
      diagonal = above;
    }
  }
  return row[b.size()];
}

}  // namespace

// Hands out the table itself, not a copy, so its elements are the same objects find_function
// points to. Start-up code fills the vector, so the initialiser of a global in another source file
// must not read it: the order between the two is not fixed.
const std::vector<Function>& catalog() { return functions; }

// An exact lookup without trimming or case folding: beta is found, Beta is not. The table keeps
// ownership, and the caller must test for null before using the result.
const Function* find_function(std::string_view name) {
  const auto& names = spellings();
  const auto found = names.find(name);
  return found == names.end() ? nullptr : found->second;
}

// Meant for a name that find_function has refused. The edit distance pass runs just when the
// substring pass finds nothing. Either can return several names, in table order: bessel gives
// cyl_bessel_i, cyl_bessel_j, cyl_bessel_k and sph_bessel. The result can also be empty, which the
// caller has to word differently.
std::vector<std::string> closest_names(std::string_view name) {
  // The names in the table carry neither prefix, so leaving one on would defeat the substring pass
  // and inflate the distances. A trailing f stays: besself is part of no name and is left to the
  // edit distance.
  name = without_prefix(without_prefix(name, "mirel_"), "std::");
  std::vector<std::string> matches;
  // One or two letters are too weak a hint: el alone is in each bessel and ellint name. An empty
  // name would even match every row, since find reports an empty string at position 0.
  if (name.size() >= 3) {
    for (const Function& f : functions)
      if (std::string_view(f.name).find(name) != std::string_view::npos) matches.push_back(f.name);
  }
  if (!matches.empty()) return matches;

  // Nearest by edit distance, to the whole name or to the name without its
  // family word ("bessel_j" for cyl_bessel_j), within half the length given.
  std::size_t best = name.size() / 2 + 1;
  for (const Function& f : functions) {
    const std::string_view full = f.name;
    // A name without an underscore is kept whole, because find returns npos and npos + 1 wraps to
    // 0. Otherwise just the first word goes: comp_ellint_1 leaves ellint_1.
    const std::string_view rest = full.substr(full.find('_') + 1);
    const std::size_t d = std::min(edit_distance(name, full), edit_distance(name, rest));
    // A strictly smaller distance throws out the names gathered so far, so those left at the end
    // share one distance. For zetta, beta comes first with 2; later riemann_zeta, compared as
    // zeta, brings 1 and replaces it.
    if (d < best) {
      best = d;
      matches.clear();
    }
    // Deliberately not an else: the name that has just lowered best must itself be added to the
    // list cleared above.
    if (d == best) matches.push_back(f.name);
  }
  return matches;
}

// Writes the C declaration from the row's exported name and argument kinds, so `list` and `help`
// follow a changed row by themselves. legendre gives float mirel_legendref(unsigned l, float x). A
// kind other than real is written as unsigned, so a third kind would need its own branch.
std::string signature(const Function& f) {
  std::string s = std::string("float ") + f.exported + "(";
  for (int i = 0; i < f.arity; ++i) {
    if (i > 0) s += ", ";
    s += f.arguments[i].kind == Kind::real ? "float " : "unsigned ";
    s += f.arguments[i].name;
  }
  return s + ")";
}

}  // namespace mirel::app
