// Call adapters for comparing mirel with the special functions users already
// have: libstdc++'s C++17 <cmath> functions in their float forms, the C
// library's Bessel functions of integer order (glibc's j0f, j1f, jnf, y0f,
// y1f, ynf), and GSL's gsl_sf_* functions (double, rounded to float) when
// MIREL_HAVE_GSL is defined.
//
// Every adapter takes the arguments of the mirel function of the same name,
// in the same order and types, and returns an outcome: the float value in
// mirel's conventions, or a refusal. The conventions mapped:
//
//   libstdc++ sph_legendre   carries (-1)^m and depends on theta through
//   GSL legendre_sphPlm      cos(theta) only (GSL takes cos(theta) itself):
//                            negated for odd m, and once more for odd m where
//                            sin(theta) < 0, since mirel follows the sign of
//                            sin(theta)^m beyond [0, pi].
//   GSL legendre_Plm         carries (-1)^m: negated for odd m.
//   GSL ellint_F, _E, _P     take phi first; ellint_P and ellint_Pcomp take
//                            n = -nu (their integrand has 1 + n sin^2 t).
//   GSL laguerre_n           is the associated form L_n^a: a = 0 for laguerre.
//   GSL Bessel functions     integer orders go to the _n forms (which accept
//                            negative orders), others to the _nu forms.
//   degrees and orders       GSL takes int: unsigned values of 2^31 or more
//                            arrive negative, as in mirel's own reading of
//                            the Legendre degrees.
//
// A refusal is a call that gives no value: libstdc++ throws std::domain_error
// (negative orders, arguments out of its domain), GSL returns an error
// status other than underflow or overflow (its handler is switched off, so
// it never aborts), and the C library has no order that is not an integer.
// Each adapter catches what its peer throws.
//
// The table `functions` lists the 21 functions with the adapters of each
// implementation as calls on a row of arguments held as double (the
// reference tables store unsigned degrees and floats exactly as double).
#ifndef MIREL_TOOLS_PEERS_HPP
#define MIREL_TOOLS_PEERS_HPP

#include "mirel.h"

#include <math.h>  // j0f ... ynf

#include <cmath>
#include <cstddef>
#include <type_traits>
#include <utility>

#ifdef MIREL_HAVE_GSL
#include <gsl/gsl_errno.h>
#include <gsl/gsl_mode.h>
#include <gsl/gsl_sf.h>
#endif

namespace mirel::peers {

struct outcome {
  float value = NAN;
  bool refused = false;
};

inline outcome value(float v) { return {v, false}; }
inline outcome refusal() { return {NAN, true}; }

// -1 for odd m, +1 for even m, in float: the Condon-Shortley phase.
inline float phase(unsigned m) { return (m & 1u) ? -1.0f : 1.0f; }

// The factor that turns a spherical Legendre value computed from cos(theta)
// with the phase (-1)^m into mirel's: the phase, times the sign of
// sin(theta)^m (negative for odd m where theta, reduced to [0, 2 pi), lies
// beyond pi).
inline float sph_legendre_sign(unsigned m, float theta) {
  const double two_pi = 6.283185307179586;
  double t = std::fmod(static_cast<double>(theta), two_pi);
  if (t < 0) t += two_pi;
  return phase(m) * ((m & 1u) && t > 3.141592653589793 ? -1.0f : 1.0f);
}

// An integer order inside the int range, if nu is one.
inline bool integer_order(double nu, int& n) {
  if (!(std::fabs(nu) < 2147483648.0) || nu != std::trunc(nu)) return false;
  n = static_cast<int>(nu);
  return true;
}

// ---- mirel ---------------------------------------------------------------

namespace mirel_calls {
inline outcome assoc_laguerre(unsigned n, unsigned m, float x) { return value(mirel_assoc_laguerref(n, m, x)); }
inline outcome assoc_legendre(unsigned l, unsigned m, float x) { return value(mirel_assoc_legendref(l, m, x)); }
inline outcome beta(float a, float b) { return value(mirel_betaf(a, b)); }
inline outcome comp_ellint_1(float k) { return value(mirel_comp_ellint_1f(k)); }
inline outcome comp_ellint_2(float k) { return value(mirel_comp_ellint_2f(k)); }
inline outcome comp_ellint_3(float k, float nu) { return value(mirel_comp_ellint_3f(k, nu)); }
inline outcome cyl_bessel_i(float nu, float x) { return value(mirel_cyl_bessel_if(nu, x)); }
inline outcome cyl_bessel_j(float nu, float x) { return value(mirel_cyl_bessel_jf(nu, x)); }
inline outcome cyl_bessel_k(float nu, float x) { return value(mirel_cyl_bessel_kf(nu, x)); }
inline outcome cyl_neumann(float nu, float x) { return value(mirel_cyl_neumannf(nu, x)); }
inline outcome ellint_1(float k, float phi) { return value(mirel_ellint_1f(k, phi)); }
inline outcome ellint_2(float k, float phi) { return value(mirel_ellint_2f(k, phi)); }
inline outcome ellint_3(float k, float nu, float phi) { return value(mirel_ellint_3f(k, nu, phi)); }
inline outcome expint(float x) { return value(mirel_expintf(x)); }
inline outcome hermite(unsigned n, float x) { return value(mirel_hermitef(n, x)); }
inline outcome laguerre(unsigned n, float x) { return value(mirel_laguerref(n, x)); }
inline outcome legendre(unsigned l, float x) { return value(mirel_legendref(l, x)); }
inline outcome riemann_zeta(float x) { return value(mirel_riemann_zetaf(x)); }
inline outcome sph_bessel(unsigned n, float x) { return value(mirel_sph_besself(n, x)); }
inline outcome sph_legendre(unsigned l, unsigned m, float theta) { return value(mirel_sph_legendref(l, m, theta)); }
inline outcome sph_neumann(unsigned n, float x) { return value(mirel_sph_neumannf(n, x)); }
}  // namespace mirel_calls

// ---- libstdc++ ------------------------------------------------------------

namespace libstdcxx_calls {

// Runs one std:: call; anything it throws is a refusal.
template <class F>
outcome guarded(F f) noexcept {
  try {
    return value(f());
  } catch (...) {
    return refusal();
  }
}

inline outcome assoc_laguerre(unsigned n, unsigned m, float x) { return guarded([&] { return std::assoc_laguerref(n, m, x); }); }
inline outcome assoc_legendre(unsigned l, unsigned m, float x) { return guarded([&] { return std::assoc_legendref(l, m, x); }); }
inline outcome beta(float a, float b) { return guarded([&] { return std::betaf(a, b); }); }
inline outcome comp_ellint_1(float k) { return guarded([&] { return std::comp_ellint_1f(k); }); }
inline outcome comp_ellint_2(float k) { return guarded([&] { return std::comp_ellint_2f(k); }); }
inline outcome comp_ellint_3(float k, float nu) { return guarded([&] { return std::comp_ellint_3f(k, nu); }); }
inline outcome cyl_bessel_i(float nu, float x) { return guarded([&] { return std::cyl_bessel_if(nu, x); }); }
inline outcome cyl_bessel_j(float nu, float x) { return guarded([&] { return std::cyl_bessel_jf(nu, x); }); }
inline outcome cyl_bessel_k(float nu, float x) { return guarded([&] { return std::cyl_bessel_kf(nu, x); }); }
inline outcome cyl_neumann(float nu, float x) { return guarded([&] { return std::cyl_neumannf(nu, x); }); }
inline outcome ellint_1(float k, float phi) { return guarded([&] { return std::ellint_1f(k, phi); }); }
inline outcome ellint_2(float k, float phi) { return guarded([&] { return std::ellint_2f(k, phi); }); }
inline outcome ellint_3(float k, float nu, float phi) { return guarded([&] { return std::ellint_3f(k, nu, phi); }); }
inline outcome expint(float x) { return guarded([&] { return std::expintf(x); }); }
inline outcome hermite(unsigned n, float x) { return guarded([&] { return std::hermitef(n, x); }); }
inline outcome laguerre(unsigned n, float x) { return guarded([&] { return std::laguerref(n, x); }); }
inline outcome legendre(unsigned l, float x) { return guarded([&] { return std::legendref(l, x); }); }
inline outcome riemann_zeta(float x) { return guarded([&] { return std::riemann_zetaf(x); }); }
inline outcome sph_bessel(unsigned n, float x) { return guarded([&] { return std::sph_besself(n, x); }); }
inline outcome sph_legendre(unsigned l, unsigned m, float theta) {
  return guarded([&] { return sph_legendre_sign(m, theta) * std::sph_legendref(l, m, theta); });
}
inline outcome sph_neumann(unsigned n, float x) { return guarded([&] { return std::sph_neumannf(n, x); }); }

}  // namespace libstdcxx_calls

// ---- the C library ----------------------------------------------------------

// glibc's float Bessel functions of the first and second kind: orders 0 and
// 1 by their own functions, other integer orders by jnf and ynf.
namespace libc_calls {
inline outcome cyl_bessel_j(float nu, float x) {
  int n = 0;
  if (!integer_order(nu, n)) return refusal();
  return value(n == 0 ? ::j0f(x) : n == 1 ? ::j1f(x) : ::jnf(n, x));
}
inline outcome cyl_neumann(float nu, float x) {
  int n = 0;
  if (!integer_order(nu, n)) return refusal();
  return value(n == 0 ? ::y0f(x) : n == 1 ? ::y1f(x) : ::ynf(n, x));
}
}  // namespace libc_calls

// ---- GSL ------------------------------------------------------------------

#ifdef MIREL_HAVE_GSL
namespace gsl_calls {

// GSL's default handler aborts the process on an error; its statuses are
// what the adapters read instead. Switched off once, before the first call.
inline const bool handler_off = [] {
  gsl_set_error_handler_off();
  return true;
}();

// The outcome of one _e call: its value rounded to float, or a refusal for
// any status other than success, underflow and overflow (those come with
// the limiting value, which is an answer).
template <class F>
outcome status_checked(F f) noexcept {
  (void)handler_off;
  gsl_sf_result r;
  const int status = f(&r);
  if (status != GSL_SUCCESS && status != GSL_EUNDRFLW && status != GSL_EOVRFLW) return refusal();
  return value(static_cast<float>(r.val));
}

// The outcome times sign, for the phase conventions.
inline outcome signed_by(float sign, outcome o) {
  o.value *= sign;
  return o;
}

constexpr gsl_mode_t mode = GSL_PREC_DOUBLE;

inline outcome assoc_laguerre(unsigned n, unsigned m, float x) {
  return status_checked([&](gsl_sf_result* r) { return gsl_sf_laguerre_n_e(static_cast<int>(n), m, x, r); });
}
inline outcome assoc_legendre(unsigned l, unsigned m, float x) {
  return signed_by(phase(m), status_checked([&](gsl_sf_result* r) {
                     return gsl_sf_legendre_Plm_e(static_cast<int>(l), static_cast<int>(m), x, r);
                   }));
}
inline outcome beta(float a, float b) {
  return status_checked([&](gsl_sf_result* r) { return gsl_sf_beta_e(a, b, r); });
}
inline outcome comp_ellint_1(float k) {
  return status_checked([&](gsl_sf_result* r) { return gsl_sf_ellint_Kcomp_e(k, mode, r); });
}
inline outcome comp_ellint_2(float k) {
  return status_checked([&](gsl_sf_result* r) { return gsl_sf_ellint_Ecomp_e(k, mode, r); });
}
inline outcome comp_ellint_3(float k, float nu) {
  return status_checked([&](gsl_sf_result* r) { return gsl_sf_ellint_Pcomp_e(k, -static_cast<double>(nu), mode, r); });
}
// A cylindrical Bessel function: an integer order goes to GSL's _n form
// (which takes negative orders too), any other order to its _nu form.
inline outcome bessel(int (*integer_form)(int, double, gsl_sf_result*),
                      int (*real_form)(double, double, gsl_sf_result*), float nu, float x) {
  int n = 0;
  if (integer_order(nu, n)) return status_checked([&](gsl_sf_result* r) { return integer_form(n, x, r); });
  return status_checked([&](gsl_sf_result* r) { return real_form(nu, x, r); });
}
inline outcome cyl_bessel_i(float nu, float x) { return bessel(gsl_sf_bessel_In_e, gsl_sf_bessel_Inu_e, nu, x); }
inline outcome cyl_bessel_j(float nu, float x) { return bessel(gsl_sf_bessel_Jn_e, gsl_sf_bessel_Jnu_e, nu, x); }
inline outcome cyl_bessel_k(float nu, float x) { return bessel(gsl_sf_bessel_Kn_e, gsl_sf_bessel_Knu_e, nu, x); }
inline outcome cyl_neumann(float nu, float x) { return bessel(gsl_sf_bessel_Yn_e, gsl_sf_bessel_Ynu_e, nu, x); }
inline outcome ellint_1(float k, float phi) {
  return status_checked([&](gsl_sf_result* r) { return gsl_sf_ellint_F_e(phi, k, mode, r); });
}
inline outcome ellint_2(float k, float phi) {
  return status_checked([&](gsl_sf_result* r) { return gsl_sf_ellint_E_e(phi, k, mode, r); });
}
inline outcome ellint_3(float k, float nu, float phi) {
  return status_checked([&](gsl_sf_result* r) { return gsl_sf_ellint_P_e(phi, k, -static_cast<double>(nu), mode, r); });
}
inline outcome expint(float x) {
  return status_checked([&](gsl_sf_result* r) { return gsl_sf_expint_Ei_e(x, r); });
}
inline outcome hermite(unsigned n, float x) {
  return status_checked([&](gsl_sf_result* r) { return gsl_sf_hermite_e(static_cast<int>(n), x, r); });
}
inline outcome laguerre(unsigned n, float x) {
  return status_checked([&](gsl_sf_result* r) { return gsl_sf_laguerre_n_e(static_cast<int>(n), 0.0, x, r); });
}
inline outcome legendre(unsigned l, float x) {
  return status_checked([&](gsl_sf_result* r) { return gsl_sf_legendre_Pl_e(static_cast<int>(l), x, r); });
}
inline outcome riemann_zeta(float x) {
  return status_checked([&](gsl_sf_result* r) { return gsl_sf_zeta_e(x, r); });
}
inline outcome sph_bessel(unsigned n, float x) {
  return status_checked([&](gsl_sf_result* r) { return gsl_sf_bessel_jl_e(static_cast<int>(n), x, r); });
}
inline outcome sph_legendre(unsigned l, unsigned m, float theta) {
  return signed_by(sph_legendre_sign(m, theta), status_checked([&](gsl_sf_result* r) {
                     return gsl_sf_legendre_sphPlm_e(static_cast<int>(l), static_cast<int>(m),
                                                     std::cos(static_cast<double>(theta)), r);
                   }));
}
inline outcome sph_neumann(unsigned n, float x) {
  return status_checked([&](gsl_sf_result* r) { return gsl_sf_bessel_yl_e(static_cast<int>(n), x, r); });
}

}  // namespace gsl_calls
#endif

// ---- The table of functions -------------------------------------------------

// An adapter called on a row of arguments held as double.
using row_call = outcome (*)(const double* args);

namespace detail {
// A table entry as the parameter type: floats rounded, degrees and orders
// taken modulo 2^32 (a stored -1 is the order 4294967295, as mirel reads it).
template <class P>
P from_double(double v) {
  if constexpr (std::is_same_v<P, unsigned>) {
    return std::isfinite(v) && std::fabs(v) < 9.2e18 ? static_cast<unsigned>(static_cast<long long>(v)) : 0u;
  } else {
    return static_cast<P>(v);
  }
}

template <class Fn>
struct unpacked;
template <class... P>
struct unpacked<outcome (*)(P...)> {
  static constexpr std::size_t arity = sizeof...(P);
  template <outcome (*F)(P...), std::size_t... I>
  static outcome call(const double* args, std::index_sequence<I...>) {
    return F(from_double<P>(args[I])...);
  }
};
}  // namespace detail

// Number of arguments of an adapter.
template <auto F>
constexpr std::size_t arity_of = detail::unpacked<decltype(F)>::arity;

// Calls adapter F with the first arity_of<F> entries of args, each converted
// to the parameter's type by from_double.
template <auto F>
outcome on_row(const double* args) {
  using U = detail::unpacked<decltype(F)>;
  return U::template call<F>(args, std::make_index_sequence<U::arity>{});
}

enum implementation : int { mirel_impl, libstdcxx_impl, gsl_impl, libc_impl, implementation_count };

inline const char* implementation_name(int i) {
  static const char* const names[] = {"mirel", "libstdc++", "GSL", "glibc"};
  return names[i];
}

struct function_entry {
  const char* name;                          // mirel_<name>f is the function
  std::size_t arity;                         // arguments, in mirel's order
  row_call call[implementation_count];       // nullptr where a peer is absent
};

#ifdef MIREL_HAVE_GSL
#define MIREL_PEERS_GSL_ROW(f) &on_row<&gsl_calls::f>
#else
#define MIREL_PEERS_GSL_ROW(f) nullptr
#endif
#define MIREL_PEERS_ENTRY_WITH(f, libc)                                                     \
  function_entry {                                                                          \
    #f, arity_of<&mirel_calls::f>, {                                                        \
      &on_row<&mirel_calls::f>, &on_row<&libstdcxx_calls::f>, MIREL_PEERS_GSL_ROW(f), libc \
    }                                                                                       \
  }
#define MIREL_PEERS_ENTRY(f) MIREL_PEERS_ENTRY_WITH(f, nullptr)
#define MIREL_PEERS_ENTRY_LIBC(f) MIREL_PEERS_ENTRY_WITH(f, &on_row<&libc_calls::f>)

inline const function_entry functions[] = {
    MIREL_PEERS_ENTRY(assoc_laguerre), MIREL_PEERS_ENTRY(assoc_legendre), MIREL_PEERS_ENTRY(beta),
    MIREL_PEERS_ENTRY(comp_ellint_1),  MIREL_PEERS_ENTRY(comp_ellint_2),  MIREL_PEERS_ENTRY(comp_ellint_3),
    MIREL_PEERS_ENTRY(cyl_bessel_i),   MIREL_PEERS_ENTRY_LIBC(cyl_bessel_j),   MIREL_PEERS_ENTRY(cyl_bessel_k),
    MIREL_PEERS_ENTRY_LIBC(cyl_neumann), MIREL_PEERS_ENTRY(ellint_1),       MIREL_PEERS_ENTRY(ellint_2),
    MIREL_PEERS_ENTRY(ellint_3),       MIREL_PEERS_ENTRY(expint),         MIREL_PEERS_ENTRY(hermite),
    MIREL_PEERS_ENTRY(laguerre),       MIREL_PEERS_ENTRY(legendre),       MIREL_PEERS_ENTRY(riemann_zeta),
    MIREL_PEERS_ENTRY(sph_bessel),     MIREL_PEERS_ENTRY(sph_legendre),   MIREL_PEERS_ENTRY(sph_neumann),
};

#undef MIREL_PEERS_ENTRY_LIBC
#undef MIREL_PEERS_ENTRY
#undef MIREL_PEERS_ENTRY_WITH
#undef MIREL_PEERS_GSL_ROW

}  // namespace mirel::peers

#endif
