// First calls from many threads at once. Sixteen threads start together and
// make the first calls of the process into every exported function, at
// arguments that reach each table built on first use or warmed at load
// (the long double Lanczos sums, the three log-gamma intervals, every
// interval of Ei and of E1, the odd zeta values, the fixed-order Bessel
// approximations and every branch of the general-order Bessel workers).
// Each thread records the bits and the errno of every call; afterwards the
// same calls are made serially and must agree exactly. Run under
// ThreadSanitizer as well, where any unguarded table write is a report.
#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

#include "mirel.h"
#include "support/errno_check.hpp"

namespace {

using mirel::test::errno_name;
using mirel::test::errno_sentinel;

// One entry of the table below. The arguments are fixed inside a lambda that captures nothing,
// which is why it converts to a plain function pointer. Building the table therefore evaluates
// none of the functions, and the first evaluation is left to the threads.
struct call {
  // Used only in the failure messages; neither the evaluation nor the comparison depends on it.
  const char* what;
  // Hands back the float alone. The errno of the call has to be picked up by the caller on the
  // same thread, as run() does.
  float (*eval)();
};

// Each entry names its call; the argument is chosen for the table or branch
// it reaches.
const call calls[] = {
    {"assoc_laguerre(3, 2, 1.5)", [] { return mirel_assoc_laguerref(3u, 2u, 1.5f); }},
    {"assoc_laguerre(10, 0, 2.5) (long double)", [] { return mirel_assoc_laguerref(10u, 0u, 2.5f); }},
    {"assoc_legendre(7, 3, 0.4) (gamma ratios)", [] { return mirel_assoc_legendref(7u, 3u, 0.4f); }},
    {"assoc_legendre(40, 2^32 - 5, -0.3) (negative order)",
     [] { return mirel_assoc_legendref(40u, 4294967291u, -0.3f); }},
    {"beta(2.5, 3.25)", [] { return mirel_betaf(2.5f, 3.25f); }},
    {"beta(1e-3, 200)", [] { return mirel_betaf(1e-3f, 200.0f); }},
    {"comp_ellint_1(0.7)", [] { return mirel_comp_ellint_1f(0.7f); }},
    {"comp_ellint_2(0.99)", [] { return mirel_comp_ellint_2f(0.99f); }},
    {"comp_ellint_3(0.5, -2)", [] { return mirel_comp_ellint_3f(0.5f, -2.0f); }},
    {"ellint_1(0.8, 7)", [] { return mirel_ellint_1f(0.8f, 7.0f); }},
    {"ellint_2(0.6, 1.2)", [] { return mirel_ellint_2f(0.6f, 1.2f); }},
    {"ellint_3(0.4, 0.5, 1)", [] { return mirel_ellint_3f(0.4f, 0.5f, 1.0f); }},
    {"ellint_3(0.4, 3, 0.5)", [] { return mirel_ellint_3f(0.4f, 3.0f, 0.5f); }},
    {"expint(-0.5) (E1 below 1)", [] { return mirel_expintf(-0.5f); }},
    {"expint(-5) (E1 above 1)", [] { return mirel_expintf(-5.0f); }},
    {"expint(0.3)", [] { return mirel_expintf(0.3f); }},
    {"expint(5)", [] { return mirel_expintf(5.0f); }},
    {"expint(7)", [] { return mirel_expintf(7.0f); }},
    {"expint(18)", [] { return mirel_expintf(18.0f); }},
    {"expint(38)", [] { return mirel_expintf(38.0f); }},
    {"expint(45)", [] { return mirel_expintf(45.0f); }},
    {"hermite(9, 1.7)", [] { return mirel_hermitef(9u, 1.7f); }},
    {"laguerre(12, 3.3)", [] { return mirel_laguerref(12u, 3.3f); }},
    {"legendre(25, 0.77)", [] { return mirel_legendref(25u, 0.77f); }},
    {"riemann_zeta(5) (odd integer table)", [] { return mirel_riemann_zetaf(5.0f); }},
    {"riemann_zeta(2.5)", [] { return mirel_riemann_zetaf(2.5f); }},
    {"riemann_zeta(-7.5) (functional equation)", [] { return mirel_riemann_zetaf(-7.5f); }},
    {"cyl_bessel_j(0, 3) (J0)", [] { return mirel_cyl_bessel_jf(0.0f, 3.0f); }},
    {"cyl_bessel_j(1, 12) (J1, large x)", [] { return mirel_cyl_bessel_jf(1.0f, 12.0f); }},
    {"cyl_bessel_j(7, 20) (upward recurrence)", [] { return mirel_cyl_bessel_jf(7.0f, 20.0f); }},
    {"cyl_bessel_j(10, 8) (CF1, downward recurrence)", [] { return mirel_cyl_bessel_jf(10.0f, 8.0f); }},
    {"cyl_bessel_j(6, 1.5) (series)", [] { return mirel_cyl_bessel_jf(6.0f, 1.5f); }},
    {"cyl_bessel_j(2, 500) (asymptotic)", [] { return mirel_cyl_bessel_jf(2.0f, 500.0f); }},
    {"cyl_bessel_j(2.5, 4) (series, general order)", [] { return mirel_cyl_bessel_jf(2.5f, 4.0f); }},
    {"cyl_bessel_j(2.3, 5) (CF1-CF2)", [] { return mirel_cyl_bessel_jf(2.3f, 5.0f); }},
    {"cyl_bessel_j(-3.7, 1.5) (Temme, reflection)", [] { return mirel_cyl_bessel_jf(-3.7f, 1.5f); }},
    {"cyl_bessel_j(0.3, 40) (Hankel)", [] { return mirel_cyl_bessel_jf(0.3f, 40.0f); }},
    {"cyl_neumann(0, 0.5) (Y0)", [] { return mirel_cyl_neumannf(0.0f, 0.5f); }},
    {"cyl_neumann(1, 6) (Y1)", [] { return mirel_cyl_neumannf(1.0f, 6.0f); }},
    {"cyl_neumann(5, 3) (recurrence)", [] { return mirel_cyl_neumannf(5.0f, 3.0f); }},
    {"cyl_neumann(3, 1e-20) (tiny x)", [] { return mirel_cyl_neumannf(3.0f, 1e-20f); }},
    {"cyl_neumann(2.5, 0.5) (small-x series)", [] { return mirel_cyl_neumannf(2.5f, 0.5f); }},
    {"cyl_neumann(1.3, 1.7) (Temme)", [] { return mirel_cyl_neumannf(1.3f, 1.7f); }},
    {"cyl_neumann(-2.3, 6) (CF1-CF2, reflection)", [] { return mirel_cyl_neumannf(-2.3f, 6.0f); }},
    {"cyl_neumann(0.7, 300) (asymptotic)", [] { return mirel_cyl_neumannf(0.7f, 300.0f); }},
    {"cyl_bessel_i(0, 9) (I0)", [] { return mirel_cyl_bessel_if(0.0f, 9.0f); }},
    {"cyl_bessel_i(1, 600) (I1, split exponential)", [] { return mirel_cyl_bessel_if(1.0f, 600.0f); }},
    {"cyl_bessel_i(0.5, 3) (closed form)", [] { return mirel_cyl_bessel_if(0.5f, 3.0f); }},
    {"cyl_bessel_i(5.5, 1) (series)", [] { return mirel_cyl_bessel_if(5.5f, 1.0f); }},
    {"cyl_bessel_i(2.5, 1) (Temme, CF1)", [] { return mirel_cyl_bessel_if(2.5f, 1.0f); }},
    {"cyl_bessel_i(-2.5, 7) (CF2, reflection)", [] { return mirel_cyl_bessel_if(-2.5f, 7.0f); }},
    {"cyl_bessel_i(1200, 795) (scaled K)", [] { return mirel_cyl_bessel_if(1200.0f, 795.0f); }},
    {"cyl_bessel_k(0, 0.5) (K0)", [] { return mirel_cyl_bessel_kf(0.0f, 0.5f); }},
    {"cyl_bessel_k(1, 4) (K1)", [] { return mirel_cyl_bessel_kf(1.0f, 4.0f); }},
    {"cyl_bessel_k(12, 3) (recurrence)", [] { return mirel_cyl_bessel_kf(12.0f, 3.0f); }},
    {"cyl_bessel_k(1100, 746) (scaled recurrence)", [] { return mirel_cyl_bessel_kf(1100.0f, 746.0f); }},
    {"cyl_bessel_k(0.25, 1.5) (Temme)", [] { return mirel_cyl_bessel_kf(0.25f, 1.5f); }},
    {"cyl_bessel_k(3.3, 10) (CF2)", [] { return mirel_cyl_bessel_kf(3.3f, 10.0f); }},
    {"cyl_bessel_k(1100.5, 746) (scaled CF2)", [] { return mirel_cyl_bessel_kf(1100.5f, 746.0f); }},
    {"sph_bessel(0, 2)", [] { return mirel_sph_besself(0u, 2.0f); }},
    {"sph_bessel(3, 0.5) (series)", [] { return mirel_sph_besself(3u, 0.5f); }},
    {"sph_bessel(4, 7) (cylindrical)", [] { return mirel_sph_besself(4u, 7.0f); }},
    {"sph_neumann(2, 0.3)", [] { return mirel_sph_neumannf(2u, 0.3f); }},
    {"sph_neumann(6, 15)", [] { return mirel_sph_neumannf(6u, 15.0f); }},
    {"sph_legendre(5, 2, 0.9)", [] { return mirel_sph_legendref(5u, 2u, 0.9f); }},
    {"sph_legendre(300, 200, 1.1) (normalised recurrence)",
     [] { return mirel_sph_legendref(300u, 200u, 1.1f); }},
};
// Taken from the array itself, so a new entry widens the rows of results and both loops with no
// other change.
constexpr std::size_t call_count = sizeof calls / sizeof calls[0];

// The outcome of one call in a form that can be compared exactly. As floats, two equal NaN results
// would compare unequal, while 0.0f and -0.0f would compare equal; the bit pattern avoids both.
struct observed {
  std::uint32_t bits;
  int error;
};

// Used by the threads and by the serial pass alike, so both sides of the comparison are recorded
// in the same way. It touches no shared state of its own: errno is separate for each thread and
// the rest is local.
observed run(const call& c) {
  // Set before every call, so that an errno left by the previous entry cannot be taken for a
  // report of this one.
  errno = errno_sentinel;
  const float v = c.eval();
  // Read directly after the call, before anything else has a chance to write errno.
  const int e = errno;
  std::uint32_t bits;
  // Copies the representation without a conversion or an aliasing violation: 1.0f becomes
  // 0x3f800000, where a cast to an integer would give 1.
  std::memcpy(&bits, &v, sizeof bits);
  return {bits, e};
}

// The calls are first calls only if nothing earlier in the process has entered these functions, so
// a test run before this one in the same process can weaken it without making it fail.
TEST(FirstCalls, SixteenThreadsAgreeWithSerialEvaluation) {
  constexpr std::size_t threads = 16;
  // Sized in full before any thread starts. Each thread writes only the elements of its own row
  // and no row is resized, so the recording needs no lock.
  std::vector<std::vector<observed>> seen(threads, std::vector<observed>(call_count));
  // Has to start at the number of threads launched: with a larger count the spin below would never
  // see zero.
  std::atomic<std::size_t> waiting{threads};
  std::vector<std::thread> pool;
  for (std::size_t t = 0; t < threads; ++t) {
    // t is captured by value because the loop goes on changing it while the thread runs. The
    // objects taken by reference outlive the threads, which are joined in this scope.
    pool.emplace_back([&, t] {
      // Start together, so that first calls really meet.
      waiting.fetch_sub(1);
      while (waiting.load() != 0) std::this_thread::yield();
      // Each thread starts at a different function.
      for (std::size_t i = 0; i < call_count; ++i) {
        // With 66 entries, thread 1 starts at entry 7 and thread 10 at 70 % 66 = 4. The step 7
        // shares no factor with 66, so the sixteen starting points are all different. The
        // wrap-around still takes each thread through every entry once.
        const std::size_t k = (i + t * 7) % call_count;
        seen[t][k] = run(calls[k]);
      }
    });
  }
  // Joining makes the threads' writes visible here, so the rows can be read without further
  // synchronisation.
  for (auto& th : pool) th.join();
  for (std::size_t k = 0; k < call_count; ++k) {
    // The serial pass has to come after the join: run earlier, it would make the first calls
    // itself and leave the threads nothing to meet on.
    const observed serial = run(calls[k]);
    for (std::size_t t = 0; t < threads; ++t) {
      // No tolerance is allowed, since the same code with the same arguments and complete tables
      // has to give identical bits. EXPECT lets the loops continue, so a failure shows every entry
      // and thread that disagrees.
      EXPECT_EQ(serial.bits, seen[t][k].bits) << calls[k].what << ", thread " << t;
      EXPECT_EQ(errno_name(serial.error), errno_name(seen[t][k].error))
          << calls[k].what << ", thread " << t;
    }
  }
}

}  // namespace
