// Prints, for every argument of the reference tables of the exported
// functions, the bits of the float result and errno: one line per call,
//   table:line function result-bits errno
// Two builds (two compilers, two sets of flags) that promise the same
// arithmetic must print the same lines; CI compares them.
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "mirel.h"
#include "support/reference.hpp"

namespace {

using mirel::test::reference_case;

// Replays the argument rows of the reference tables through the exported float functions and
// writes each result as raw bits, so that two runs can be compared as text. The functions array
// pairs a label and its tables with an adapter that picks the arguments out of a row; main walks
// the array, loads each table with load_reference and calls the adapter on each row. The reference
// words hi and lo are never read, so accuracy is not judged here. Arguments narrow from long
// double to float, so a value that float can't hold is run at its rounded neighbour.
float real(const reference_case& c, int i) { return static_cast<float>(c.args[i]); }
// Degrees and orders as unsigned 32-bit patterns (negative ones of the
// tables wrap, as callers pass them).
unsigned whole(const reference_case& c, int i) {
  // The step through int64 matters: converting a negative floating value straight to unsigned is
  // undefined, while the integer conversion wraps modulo 2^32. A table value of -1 becomes
  // 4294967295.
  return static_cast<unsigned>(static_cast<std::int64_t>(c.args[i]));
}

// A cylindrical Bessel function at a fixed order over a table of x alone (the
// tables of the order 0 and 1 approximations).
template <float (*function)(float, float), int order>
float at_order(const reference_case& c) {
  // These rows hold x at index 0, not at 1 as in the tables that carry the order: with order 1, a
  // row for x = 2.5 calls function(1.0f, 2.5f). Since function and order are template parameters,
  // each instantiation is a plain function whose address fits function_tables::call.
  return function(static_cast<float>(order), real(c, 0));
}

// One exported function over the tables of its arguments.
struct function_tables {
  // Label for the output only. It keeps lines apart where two entries share a table: the laguerre
  // rows run once as laguerre and once as assoc_laguerre_order_0.
  const char* function;
  std::vector<const char*> tables;
  // A plain function pointer, so the lambdas below can't capture anything. The indices it reads
  // must suit the columns of every table in its entry, as args is indexed without a bounds check.
  float (*call)(const reference_case&);
};

// Output follows the order of these entries, then of their tables, then of the rows, so moving an
// entry changes the text even when no result changes.
const function_tables functions[] = {
    {"hermite", {"hermite", "hermite_zeros", "hermite_small_zeros", "hermite_two_step_signs",
                 "hermite_large_degree"},
     [](const reference_case& c) { return mirel_hermitef(whole(c, 0), real(c, 1)); }},
    {"laguerre", {"laguerre", "laguerre_zeros", "laguerre_large_degree"},
     [](const reference_case& c) { return mirel_laguerref(whole(c, 0), real(c, 1)); }},
    {"assoc_laguerre_order_0", {"laguerre"},
     [](const reference_case& c) { return mirel_assoc_laguerref(whole(c, 0), 0u, real(c, 1)); }},
    {"assoc_laguerre", {"assoc_laguerre", "assoc_laguerre_large_degree",
                        "assoc_laguerre_large_degree_beyond_float"},
     [](const reference_case& c) { return mirel_assoc_laguerref(whole(c, 0), whole(c, 1), real(c, 2)); }},
    {"beta", {"beta", "beta_first", "beta_undecided"},
     [](const reference_case& c) { return mirel_betaf(real(c, 0), real(c, 1)); }},
    {"legendre", {"legendre", "legendre_zeros"},
     [](const reference_case& c) { return mirel_legendref(whole(c, 0), real(c, 1)); }},
    {"assoc_legendre", {"assoc_legendre", "assoc_legendre_zeros", "assoc_legendre_negative", "assoc_legendre_near_one"},
     [](const reference_case& c) { return mirel_assoc_legendref(whole(c, 0), whole(c, 1), real(c, 2)); }},
    {"sph_legendre", {"sph_legendre", "sph_legendre_high_order"},
     [](const reference_case& c) { return mirel_sph_legendref(whole(c, 0), whole(c, 1), real(c, 2)); }},
    {"comp_ellint_1", {"comp_ellint_1"}, [](const reference_case& c) { return mirel_comp_ellint_1f(real(c, 0)); }},
    {"comp_ellint_2", {"comp_ellint_2"}, [](const reference_case& c) { return mirel_comp_ellint_2f(real(c, 0)); }},
    {"comp_ellint_3", {"comp_ellint_3", "comp_ellint_3_hard", "comp_ellint_3_rounding"},
     [](const reference_case& c) { return mirel_comp_ellint_3f(real(c, 0), real(c, 1)); }},
    {"ellint_1", {"ellint_1", "ellint_1_rounding"}, [](const reference_case& c) { return mirel_ellint_1f(real(c, 0), real(c, 1)); }},
    {"ellint_2", {"ellint_2", "ellint_2_rounding"}, [](const reference_case& c) { return mirel_ellint_2f(real(c, 0), real(c, 1)); }},
    {"ellint_3", {"ellint_3", "ellint_3_unit_nu", "ellint_3_hard", "ellint_3_rounding"},
     [](const reference_case& c) { return mirel_ellint_3f(real(c, 0), real(c, 1), real(c, 2)); }},
    {"expint", {"expint_ei", "expint_ei_double", "expint_ei_rounding"}, [](const reference_case& c) { return mirel_expintf(real(c, 0)); }},
    {"riemann_zeta", {"zeta", "zeta_double", "zeta_bernoulli", "zeta_odd_integers", "zeta_rounding"},
     [](const reference_case& c) { return mirel_riemann_zetaf(real(c, 0)); }},
    {"cyl_bessel_j", {"bessel_jy_general_j", "bessel_jy_general_j_zeros", "bessel_jy_fixed_jn", "bessel_large_order_j",
      "bessel_large_order_huge_j", "bessel_large_order_hard_j"},
     [](const reference_case& c) { return mirel_cyl_bessel_jf(real(c, 0), real(c, 1)); }},
    {"cyl_bessel_j_order_0", {"bessel_jy_fixed_j0", "bessel_jy_fixed_j0_zeros"}, at_order<mirel_cyl_bessel_jf, 0>},
    {"cyl_bessel_j_order_1", {"bessel_jy_fixed_j1", "bessel_jy_fixed_j1_zeros"}, at_order<mirel_cyl_bessel_jf, 1>},
    {"cyl_bessel_i", {"bessel_ik_general_i", "bessel_ik_general_i_large", "bessel_ik_general_i_zeros", "bessel_ik_rounding_i"},
     [](const reference_case& c) { return mirel_cyl_bessel_if(real(c, 0), real(c, 1)); }},
    {"cyl_bessel_i_order_0", {"bessel_ik_fixed_i0"}, at_order<mirel_cyl_bessel_if, 0>},
    {"cyl_bessel_i_order_1", {"bessel_ik_fixed_i1"}, at_order<mirel_cyl_bessel_if, 1>},
    {"cyl_bessel_k",
     {"bessel_ik_general_k", "bessel_ik_general_k_large", "bessel_ik_fixed_kn", "bessel_ik_fixed_kn_small_x",
      "bessel_ik_fixed_kn_huge_order", "bessel_ik_fixed_rounding_k"},
     [](const reference_case& c) { return mirel_cyl_bessel_kf(real(c, 0), real(c, 1)); }},
    {"cyl_bessel_k_order_0", {"bessel_ik_fixed_k0"}, at_order<mirel_cyl_bessel_kf, 0>},
    {"cyl_bessel_k_order_1", {"bessel_ik_fixed_k1"}, at_order<mirel_cyl_bessel_kf, 1>},
    {"cyl_neumann",
     {"bessel_jy_general_y", "bessel_jy_general_y_zeros", "bessel_jy_fixed_yn", "bessel_jy_fixed_yn_small",
      "bessel_large_order_y", "bessel_large_order_huge_y", "bessel_large_order_hard_y"},
     [](const reference_case& c) { return mirel_cyl_neumannf(real(c, 0), real(c, 1)); }},
    {"cyl_neumann_order_0", {"bessel_jy_fixed_y0", "bessel_jy_fixed_y0_zeros"}, at_order<mirel_cyl_neumannf, 0>},
    {"cyl_neumann_order_1", {"bessel_jy_fixed_y1", "bessel_jy_fixed_y1_zeros"}, at_order<mirel_cyl_neumannf, 1>},
    {"sph_bessel",
     {"bessel_spherical_j0", "bessel_spherical_j_series", "bessel_spherical_j", "bessel_spherical_j_zeros",
      "bessel_spherical_j_large_order", "bessel_spherical_j01_hard", "bessel_large_order_sph_j",
      "bessel_large_order_huge_sph_j"},
     [](const reference_case& c) { return mirel_sph_besself(whole(c, 0), real(c, 1)); }},
    {"sph_neumann",
     {"bessel_spherical_y_small", "bessel_spherical_y", "bessel_spherical_y_zeros",
      "bessel_spherical_y_large_order_float", "bessel_spherical_y01_hard", "bessel_large_order_sph_y",
      "bessel_large_order_huge_sph_y"},
     [](const reference_case& c) { return mirel_sph_neumannf(whole(c, 0), real(c, 1)); }},
};

}  // namespace

int main() {
  std::size_t count = 0;
  for (const auto& f : functions) {
    for (const char* table : f.tables) {
      const auto cases = mirel::test::load_reference(table);
      // load_reference returns an empty vector for a missing file as well, so both cases end the
      // run with status 1. Lines of earlier tables have been printed by then.
      if (cases.empty()) {
        std::fprintf(stderr, "no cases in table %s\n", table);
        return 1;
      }
      for (const auto& c : cases) {
        // Cleared before each call, because C library functions don't set errno back to 0 and an
        // ERANGE from one row would otherwise show on the rows after it.
        errno = 0;
        const float value = f.call(c);
        // Saved before printf, which may change errno itself.
        const int error = errno;
        std::uint32_t bits;
        // The bit pattern keeps what a decimal print could hide, such as the payload of a NaN:
        // -0.5 prints as bf000000 and -0 as 80000000.
        std::memcpy(&bits, &value, sizeof bits);
        std::printf("%s:%d %s %08x %d\n", table, c.line, f.function, static_cast<unsigned>(bits), error);
        ++count;
      }
    }
  }
  // Goes to stderr so that stdout holds only the lines to compare.
  std::fprintf(stderr, "%zu calls\n", count);
  return 0;
}
