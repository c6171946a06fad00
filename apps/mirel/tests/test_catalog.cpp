// The function table against the public header, and what list and help
// print from it.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

#include "catalog.hpp"
#include "tool_runner.hpp"

namespace {

using mirel::app::test::lines_of;
using mirel::app::test::run_tool;

TEST(Catalog, EveryDeclarationOfTheHeaderAndNothingElse) {
  // Each entry's signature, argument names and kinds included, is the
  // header's declaration word for word, and each declaration has an entry.
  std::ifstream in(MIREL_HEADER_PATH);
  std::stringstream header;
  header << in.rdbuf();
  std::set<std::string> declared;
  const std::string ending = " MIREL_NOEXCEPT;";
  for (const std::string& line : lines_of(header.str()))
    if (line.rfind("float mirel_", 0) == 0 && line.size() > ending.size() &&
        line.compare(line.size() - ending.size(), ending.size(), ending) == 0)
      declared.insert(line.substr(0, line.size() - ending.size()));
  ASSERT_EQ(21u, declared.size());
  std::set<std::string> listed;
  for (const auto& f : mirel::app::catalog()) {
    listed.insert(mirel::app::signature(f));
    EXPECT_EQ("mirel_" + std::string(f.name) + "f", f.exported);
  }
  EXPECT_EQ(declared, listed);
}

// Simpson's rule over [0, phi] with 2000 panels: ample for the smooth
// integrands of the elliptic integrals at k = 0.5, nu = 0.5.
template <class F>
double integral(F f, double phi) {
  const int panels = 2000;
  const double h = phi / panels;
  double sum = f(0.0) + f(phi);
  for (int i = 1; i < panels; ++i) sum += f(i * h) * (i % 2 ? 4 : 2);
  return sum * h / 3;
}

TEST(Catalog, EachEntryCallsItsOwnFunction) {
  // Closed forms, series and quadratures that tell every function from its
  // neighbours of the same arity; an entry wired to another function, or
  // with its arguments swapped, misses by far more than the tolerance.
  const double pi = 3.14159265358979323846, x = 0.5, k = 0.5, nu = 0.5, phi = 1.0;
  const double s = std::sin(x), c = std::cos(x), half_order = std::sqrt(2 / (pi * x));
  auto first = [&](double t) { return 1 / std::sqrt(1 - k * k * std::sin(t) * std::sin(t)); };
  auto second = [&](double t) { return std::sqrt(1 - k * k * std::sin(t) * std::sin(t)); };
  auto third = [&](double t) { return first(t) / (1 - nu * std::sin(t) * std::sin(t)); };
  double ei = 0.57721566490153286061 + std::log(x), term = 1;
  for (int n = 1; n < 30; ++n) ei += (term *= x / n) / n;  // Ei(x) = gamma + ln x + sum x^n/(n n!)

  struct Case {
    const char* call;
    double value;
  };
  for (const Case e : {
           Case{"assoc_laguerre 2 1 0.5", (x * x - 6 * x + 6) / 2},
           Case{"assoc_legendre 2 1 0.5", 3 * x * std::sqrt(1 - x * x)},
           Case{"sph_legendre 2 1 0.5", std::sqrt(5 / (24 * pi)) * 3 * c * s},
           Case{"hermite 2 0.5", 4 * x * x - 2},
           Case{"laguerre 2 0.5", (x * x - 4 * x + 2) / 2},
           Case{"legendre 2 0.5", (3 * x * x - 1) / 2},
           Case{"sph_bessel 1 0.5", s / (x * x) - c / x},
           Case{"sph_neumann 1 0.5", -c / (x * x) - s / x},
           Case{"beta 0.5 1", 1 / x},
           Case{"cyl_bessel_j 0.5 0.5", half_order * s},
           Case{"cyl_neumann 0.5 0.5", -half_order * c},
           Case{"cyl_bessel_i 0.5 0.5", half_order * std::sinh(x)},
           Case{"cyl_bessel_k 0.5 0.5", std::sqrt(pi / (2 * x)) * std::exp(-x)},
           Case{"comp_ellint_1 0.5", integral(first, pi / 2)},
           Case{"comp_ellint_2 0.5", integral(second, pi / 2)},
           Case{"comp_ellint_3 0.5 0.5", integral(third, pi / 2)},
           Case{"ellint_1 0.5 1", integral(first, phi)},
           Case{"ellint_2 0.5 1", integral(second, phi)},
           Case{"ellint_3 0.5 0.5 1", integral(third, phi)},
           Case{"expint 0.5", ei},
           Case{"riemann_zeta 2", pi * pi / 6},
       }) {
    const auto r = run_tool({"-"}, e.call);
    const auto from = r.out.find(" = ");
    ASSERT_NE(std::string::npos, from) << e.call << ": " << r.err;
    EXPECT_NEAR(e.value, std::strtod(r.out.c_str() + from + 3, nullptr), 1e-6 * std::fabs(e.value)) << e.call;
  }
}

TEST(Catalog, ListShowsEveryFunctionWithItsSignature) {
  const auto r = run_tool({"list"});
  EXPECT_EQ(mirel::app::exit_ok, r.status);
  const auto lines = lines_of(r.out);
  ASSERT_EQ(3 * mirel::app::catalog().size(), lines.size());
  EXPECT_EQ("beta(a, b)", lines[6]);
  EXPECT_EQ("    float mirel_betaf(float a, float b)", lines[7]);
  EXPECT_EQ("    beta function B(a, b) = Gamma(a) Gamma(b) / Gamma(a + b)", lines[8]);
}

TEST(Catalog, HelpGivesConventionsAndErrorsUnderAnySpelling) {
  const auto r = run_tool({"help", "mirel_betaf"});
  EXPECT_EQ(mirel::app::exit_ok, r.status);
  EXPECT_EQ(
      "beta(a, b): beta function B(a, b) = Gamma(a) Gamma(b) / Gamma(a + b)\n\n"
      "C:      float mirel_betaf(float a, float b)\n"
      "C++17:  std::beta\n\n"
      "Conventions\n"
      "Defined for a > 0 and b > 0. An infinite argument gives the limit +0.\n\n"
      "Errors (errno)\n"
      "EDOM (NaN): a <= 0 or b <= 0 (-0 included).\n"
      "ERANGE: B leaves the float range: +inf for two tiny arguments, +0 or a\n"
      "subnormal value for large ones.\n",
      r.out);
  // The sign convention that differs from the C++17 function is spelled out.
  EXPECT_NE(std::string::npos, run_tool({"help", "std::sph_legendre"}).out.find("differ in sign"));
}

}  // namespace
