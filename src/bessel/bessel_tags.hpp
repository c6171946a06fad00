// The Bessel family: its map, and the compile-time selectors its workers
// share (they carry no run-time data).
//
// Who calls whom, from the exported functions down; each file opens with the
// regions and methods of its functions:
//   J_v, Y_v   cyl_bessel_jy.hpp: negative x, integer orders, orders beyond
//              the int range; then
//                bessel_jn_yn.hpp    integer n: recurrences from orders 0, 1
//                bessel_jy.hpp       real v: series, Temme, Steed's CF1-CF2,
//                                    Hankel, asymptotic forms, reflection
//              on bessel_jy_fixed.hpp (J0, J1, Y0, Y1), bessel_jy_series.hpp
//              (power series, tiny-x Y_n, modulus-phase forms) and
//              bessel_cf1.hpp (J_v+1/J_v)
//   I_v, K_v   cyl_bessel_ik.hpp: negative x, orders 0, 1/2, 1, x = 0 and
//              infinite arguments; then
//                bessel_kn.hpp       integer n: K recurrence from K0, K1,
//                                    carried as e^x·K beyond x ~ 705
//                bessel_ik.hpp       real v: Temme's series and Steed's CF2
//                                    for K, CF1 and the Wronskian or the
//                                    power series for I, reflection
//              on bessel_ik_fixed.hpp (I0, I1, K0, K1, e^x·K0, e^x·K1)
//   j_n, y_n   sph_bessel.hpp: j_0 = sin x/x, the series of j_n below x = 1,
//              else sqrt(pi/(2x))·J_n+1/2 and sqrt(pi/(2x))·Y_n+1/2
//   orders from 1000 on, all six: bessel_large_order.hpp (Debye's
//              expansions, the uniform Airy-type expansion at the turning
//              point), called by the workers above in place of their
//              recurrences
//
// The identities that tie them: C_v+1 = (2v/x) C_v - C_v-1 for J and Y
// (upward stable for Y, downward for J), I_v-1 - I_v+1 = (2v/x) I_v and
// K_v+1 = (2v/x) K_v + K_v-1 (upward stable for K); the Wronskians
// J_v+1 Y_v - J_v Y_v+1 = 2/(pi x) and I_v K_v+1 + I_v+1 K_v = 1/x; the
// reflections J_-v = cos(v pi) J_v - sin(v pi) Y_v,
// Y_-v = sin(v pi) J_v + cos(v pi) Y_v, I_-v = I_v + (2/pi) sin(v pi) K_v,
// K_-v = K_v.
#ifndef MIREL_BESSEL_BESSEL_TAGS_HPP
#define MIREL_BESSEL_BESSEL_TAGS_HPP

#include <cmath>
#include <type_traits>

namespace mirel::math::detail {

// The approximation set of the fixed-order functions for a 53-bit
// significand (double).
using bessel_precision_53 = std::integral_constant<int, 53>;

// Order tags of the cylindrical entry points: the order is treated as general
// (J, whose exported function has already made the integer test), or it may
// be an integer, which the entry point tests and sends to its recurrence
// (Y, K).
using bessel_no_int_tag = std::integral_constant<int, 0>;
using bessel_maybe_int_tag = std::integral_constant<int, 1>;

// Parity of an integral order, exact at every magnitude (fmod); false for
// the infinities and NaN.
template <class T>
inline bool bessel_order_is_odd(T v) {
  return std::fabs(std::fmod(v, T(2))) == 1;
}

}  // namespace mirel::math::detail

#endif
