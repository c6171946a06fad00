// Lanczos approximations of the gamma function,
//
//   Γ(z) ≈ L(z) · (z + g − ½)^(z − ½) · e^−(z + g − ½),   z > 0,
//
// with a fixed shift g and a rational Lanczos sum L(z) = N(z)/D(z), where
// D(z) = z(z + 1)···(z + m − 2) is the rising factorial written out with its
// integer coefficients (so D(0) = 0: the sums have a pole at 0 and are only
// called with z > 0). lanczos_sum_expG_scaled is L(z)·e^−g, the form used
// with ((z + g − ½)/e)^(z − ½), its numerators being those of L times e^−g.
//
//   lanczos13m53  13 terms, for double. N and D are evaluated directly in z
//                 by the even/odd Horner form. Above 2^80 both polynomials
//                 would soon overflow (near 2^85) and give inf/inf = NaN, so
//                 there the same ratio is evaluated in 1/z over the reversed
//                 tables; below that the direct form is kept for its last bits.
//   lanczos17m64  17 terms, for the x87 long double; the rational evaluator
//                 switches to 1/z for z > 1, so large z never overflows.
//
// The classes carry no data: they are tags that select the approximation of a
// working precision at compile time, and their tables are constants of the
// sums. lanczos_initializer runs both long double sums once at load time.
#ifndef MIREL_GAMMA_LANCZOS_HPP
#define MIREL_GAMMA_LANCZOS_HPP

#include "tools/rational.hpp"

namespace mirel::math::lanczos {

struct lanczos13m53 {
  static double g() { return 6.024680040776729583740234375; }

  static double lanczos_sum(double z) {
    static constexpr double num[13] = {
        23531376880.41076,
        42919803642.6491,
        35711959237.35567,
        17921034426.03721,
        6039542586.352028,
        1439720407.3117216,
        248874557.86205417,
        31426415.585400194,
        2876370.6289353725,
        186056.26539522348,
        8071.672002365816,
        210.82427775157936,
        2.5066282746310002,
    };
    return sum(num, z);
  }

  static double lanczos_sum_expG_scaled(double z) { return sum(expG_scaled_numerator, z); }

  // The numerator and denominator of lanczos_sum_expG_scaled(z) apart, for
  // z <= 2^80, so that a caller combining several sums divides once.
  static tools::poly_pair lanczos_sum_expG_scaled_parts(double z) {
    return tools::evaluate_poly_pair(expG_scaled_numerator, denominator, z);
  }

 private:
  static constexpr double expG_scaled_numerator[13] = {
      56906521.913471565,
      103794043.11634454,
      86363131.2881386,
      43338889.32467614,
      14605578.087685067,
      3481712.154980646,
      601859.6171681099,
      75999.29304014542,
      6955.999602515376,
      449.9445569063168,
      19.519927882476175,
      0.5098416655656676,
      0.006061842346248907,
  };

  // Beyond this the degree-12 polynomials head for overflow.
  static constexpr double reciprocal_threshold = 0x1p80;

  // z(z + 1)···(z + 11).
  static constexpr double denominator[13] = {
      0.0,
      39916800.0,
      120543840.0,
      150917976.0,
      105258076.0,
      45995730.0,
      13339535.0,
      2637558.0,
      357423.0,
      32670.0,
      1925.0,
      66.0,
      1.0,
  };

  static double sum(const double (&num)[13], double z) {
    if (z > reciprocal_threshold) return tools::evaluate_rational(num, denominator, z);
    return tools::evaluate_poly(num, z) / tools::evaluate_poly(denominator, z);
  }
};

struct lanczos17m64 {
  static long double g() { return 12.2252227365970611572265625L; }  // 410210405 / 2^25

  static long double lanczos_sum(const long double& z) {
    static const long double num[17] = {
        553681095419291969.22L,
        731918863887667017.25L,
        453393234285807339.47L,
        174701893724452790.36L,
        46866125995234723.828L,
        9281280675933215.1689L,
        1403600894156674.5510L,
        165345984157572.73053L,
        15333629842677.315318L,
        1123152927963.9566262L,
        64763127437.923290186L,
        2908830362.6575277830L,
        99764700.569998567298L,
        2525791.6048861399599L,
        44516.940349701678286L,
        488.00635675200057303L,
        2.5066282746310005025L,
    };
    return sum(num, z);
  }

  static long double lanczos_sum_expG_scaled(const long double& z) {
    static const long double num[17] = {
        2715894658327.7173777L,
        3590179526097.9121051L,
        2223966599737.8149693L,
        856940834518.95624816L,
        229885871668.74907294L,
        45526171687.546108156L,
        6884887713.1651787846L,
        811048596.14075318648L,
        75213915.965408223143L,
        5509245.4172242651516L,
        317673.53684354191267L,
        14268.279898450355201L,
        489.36187204032636702L,
        12.389413300384544493L,
        0.21836273895046149639L,
        0.0023937495220584491867L,
        0.000012295414089094352128L,
    };
    return sum(num, z);
  }

 private:
  static long double sum(const long double (&num)[17], const long double& z) {
    // z(z + 1)···(z + 15).
    static const unsigned long long denom[17] = {
        0u,
        1307674368000u,
        4339163001600u,
        6165817614720u,
        5056995703824u,
        2706813345600u,
        1009672107080u,
        272803210680u,
        54631129553u,
        8207628000u,
        928095740u,
        78558480u,
        4899622u,
        218400u,
        6580u,
        120u,
        1u,
    };
    return tools::evaluate_rational(num, denom, z);
  }
};

// The approximation of each working precision.
template <class T>
struct lanczos_for;
template <>
struct lanczos_for<double> {
  using type = lanczos13m53;
};
template <>
struct lanczos_for<long double> {
  using type = lanczos17m64;
};
template <class T>
using lanczos_for_t = typename lanczos_for<T>::type;

// Load-time warm-up of the long double sums. The tables are constants, so
// this only touches their pages and code before the first call; it is kept so
// that every family has the same load-time hook. A static member of a class
// template is constructed once for the whole library (its guard is the flag
// that later object files find set), and only in libraries whose code calls
// force_instantiate, which the long double gamma workers do. The sums at 1 are
// finite and raise nothing, so errno is untouched.
template <class Lanczos, class T>
struct lanczos_initializer {
  struct init {
    init() {
      static_cast<void>(Lanczos::lanczos_sum(T(1)));
      static_cast<void>(Lanczos::lanczos_sum_expG_scaled(T(1)));
    }
    void force_instantiate() const {}
  };
  static const init initializer;
  static void force_instantiate() { initializer.force_instantiate(); }
};

template <class Lanczos, class T>
const typename lanczos_initializer<Lanczos, T>::init lanczos_initializer<Lanczos, T>::initializer;

}  // namespace mirel::math::lanczos

#endif
