// Wide unsigned fixed-point numbers: a 64-bit integer part and 320 bits
// after the point, for the few quantities that need far more than the 106
// bits of double-double, such as the phase nu (tan b - b) of a Bessel
// function of order up to 2^128, which must be known modulo 2 pi to about
// 2^-64 (bessel/bessel_large_order.hpp).
//
// A wide_fixed holds six 64-bit limbs, least significant first:
//   value = sum_k limb[k] 2^(64 k - 320),  limb[5] the integer part.
// Addition and subtraction are exact modulo 2^64 (the integer part wraps);
// multiplication and division truncate below 2^-320. The operations:
//   wide_from_scaled(m, e)   m 2^e exactly, bits below 2^-320 dropped
//   +, -, *                  the ring operations (truncated product)
//   wide_mul_small, wide_div_small   by a 64-bit integer
//   wide_reciprocal, wide_sqrt       Newton's iterations from a double seed
//                            (y (2 - v y), y (3 - v y^2)/2; 53, 106, 212,
//                            then 320 bits); errors of a few units of 2^-320
//                            of the result
//   wide_atan(s), 0 <= s <= 1: three halvings of the angle,
//                            atan s = 2 atan(s/(1 + sqrt(1 + s^2))), bring s
//                            below tan(pi/32) = 0.0985; the series
//                            s - s^3/3 + ... then ends when its term
//                            truncates to 0 (about 47 terms); error about
//                            2^-312
//   wide_turns(value, m, e)  the fraction of value m 2^e, as a 128-bit
//                            fraction of a turn, exact from value's bits:
//                            the same idea as Payne and Hanek's reduction
// The value 1/(2 pi) (wide_inverse_two_pi) turns an angle into turns.
#ifndef MIREL_TOOLS_WIDE_FIXED_HPP
#define MIREL_TOOLS_WIDE_FIXED_HPP

#include <cmath>
#include <cstdint>

namespace mirel::math::tools {

__extension__ typedef unsigned __int128 wide_word;  // GNU extensions, in g++ and clang
__extension__ typedef __int128 wide_signed_word;

struct wide_fixed {
  static constexpr int limbs = 6;
  static constexpr int fraction_bits = 320;
  std::uint64_t limb[limbs];
};

// 1/(2 pi), the 320 bits after the point.
inline constexpr wide_fixed wide_inverse_two_pi = {
    {0x6dc91b8e909374b8, 0x7f9458eaf7aef158, 0x36d8a5664f10e410, 0x7f09d5f47d4d3770, 0x28be60db9391054a, 0}};

inline wide_fixed wide_zero() { return {{0, 0, 0, 0, 0, 0}}; }

inline bool wide_is_zero(const wide_fixed& a) {
  for (std::uint64_t w : a.limb) {
    if (w != 0) return false;
  }
  return true;
}

// m·2^e for m < 2^64, exactly wherever its bits lie within the format.
inline wide_fixed wide_from_scaled(std::uint64_t m, int e) {
  wide_fixed r = wide_zero();
  const int position = e + wide_fixed::fraction_bits;  // bit index of m's lowest bit
  for (int bit = 0; bit < 64; ++bit) {
    const int at = position + bit;
    if (((m >> bit) & 1) != 0 && at >= 0 && at < 64 * wide_fixed::limbs) {
      r.limb[at / 64] |= std::uint64_t(1) << (at % 64);
    }
  }
  return r;
}

inline wide_fixed operator+(const wide_fixed& a, const wide_fixed& b) {
  wide_fixed r;
  wide_word carry = 0;
  for (int k = 0; k < wide_fixed::limbs; ++k) {
    const wide_word t = static_cast<wide_word>(a.limb[k]) + b.limb[k] + carry;
    r.limb[k] = static_cast<std::uint64_t>(t);
    carry = t >> 64;
  }
  return r;
}

inline wide_fixed operator-(const wide_fixed& a, const wide_fixed& b) {
  wide_fixed r;
  std::uint64_t borrow = 0;
  for (int k = 0; k < wide_fixed::limbs; ++k) {
    const wide_word t = static_cast<wide_word>(a.limb[k]) - b.limb[k] - borrow;
    r.limb[k] = static_cast<std::uint64_t>(t);
    borrow = (t >> 64) != 0 ? 1 : 0;
  }
  return r;
}

inline wide_fixed operator*(const wide_fixed& a, const wide_fixed& b) {
  constexpr int n = wide_fixed::limbs;
  std::uint64_t p[2 * n] = {};
  for (int i = 0; i < n; ++i) {
    std::uint64_t carry = 0;
    for (int j = 0; j < n; ++j) {
      const wide_word t = static_cast<wide_word>(a.limb[i]) * b.limb[j] + p[i + j] + carry;
      p[i + j] = static_cast<std::uint64_t>(t);
      carry = static_cast<std::uint64_t>(t >> 64);
    }
    p[i + n] = carry;
  }
  // The product has 640 bits after the point: drop the lowest 320.
  wide_fixed r;
  for (int k = 0; k < n; ++k) r.limb[k] = p[k + 5];
  return r;
}

inline wide_fixed wide_mul_small(const wide_fixed& a, std::uint64_t m) {
  wide_fixed r;
  std::uint64_t carry = 0;
  for (int k = 0; k < wide_fixed::limbs; ++k) {
    const wide_word t = static_cast<wide_word>(a.limb[k]) * m + carry;
    r.limb[k] = static_cast<std::uint64_t>(t);
    carry = static_cast<std::uint64_t>(t >> 64);
  }
  return r;
}

inline wide_fixed wide_div_small(const wide_fixed& a, std::uint64_t d) {
  wide_fixed r;
  wide_word remainder = 0;
  for (int k = wide_fixed::limbs - 1; k >= 0; --k) {
    const wide_word current = (remainder << 64) | a.limb[k];
    r.limb[k] = static_cast<std::uint64_t>(current / d);
    remainder = current % d;
  }
  return r;
}

inline double wide_to_double(const wide_fixed& a) {
  double r = 0;
  for (int k = wide_fixed::limbs - 1; k >= 0; --k) {
    r += std::ldexp(static_cast<double>(a.limb[k]), 64 * k - wide_fixed::fraction_bits);
  }
  return r;
}

// A double 0 <= v < 2^64, exactly.
inline wide_fixed wide_from_double(double v) {
  int exponent = 0;
  const double mantissa = std::frexp(v, &exponent);
  return wide_from_scaled(static_cast<std::uint64_t>(std::ldexp(mantissa, 53)), exponent - 53);
}

// 1/v for 2^-60 < v < 2^60.
inline wide_fixed wide_reciprocal(const wide_fixed& v) {
  const wide_fixed two = wide_from_scaled(2, 0);
  wide_fixed y = wide_from_double(1 / wide_to_double(v));
  for (int i = 0; i < 3; ++i) y = y * (two - v * y);
  return y;
}

// sqrt(v) for 2^-120 < v < 2^60, as v times 1/sqrt(v).
inline wide_fixed wide_sqrt(const wide_fixed& v) {
  const wide_fixed three = wide_from_scaled(3, 0);
  wide_fixed y = wide_from_double(1 / std::sqrt(wide_to_double(v)));
  for (int i = 0; i < 3; ++i) y = wide_div_small(y * (three - v * y * y), 2);
  return v * y;
}

// atan s for 0 <= s <= 1.
inline wide_fixed wide_atan(wide_fixed s) {
  constexpr int halvings = 3;
  const wide_fixed one = wide_from_scaled(1, 0);
  for (int i = 0; i < halvings; ++i) s = s * wide_reciprocal(one + wide_sqrt(one + s * s));
  const wide_fixed s2 = s * s;
  wide_fixed power = s;
  wide_fixed sum = s;
  for (std::uint64_t k = 1; k < 100; ++k) {
    power = power * s2;
    if (wide_is_zero(power)) break;
    const wide_fixed term = wide_div_small(power, 2 * k + 1);
    sum = (k % 2 == 1) ? sum - term : sum + term;
  }
  return wide_mul_small(sum, std::uint64_t(1) << halvings);
}

// The fractional part of value·m·2^e as a fraction of 2^128 (its bits
// 2^-1 .. 2^-128), for m < 2^64 and -64 <= e <= 192: exact from the bits of
// value, so that the error is m 2^e times value's own (2^-310 or so).
inline wide_word wide_turns(const wide_fixed& value, std::uint64_t m, int e) {
  constexpr int n = wide_fixed::limbs;
  std::uint64_t p[n + 1];
  std::uint64_t carry = 0;
  for (int k = 0; k < n; ++k) {
    const wide_word t = static_cast<wide_word>(value.limb[k]) * m + carry;
    p[k] = static_cast<std::uint64_t>(t);
    carry = static_cast<std::uint64_t>(t >> 64);
  }
  p[n] = carry;
  // Bit i of p weighs 2^(i - 320 + e); the fraction's top 128 bits are
  // i = 192 - e .. 319 - e.
  const int start = wide_fixed::fraction_bits - 128 - e;
  wide_word r = 0;
  for (int bit = 127; bit >= 0; --bit) {
    const int i = start + bit;
    const std::uint64_t b = (i >= 0 && i < 64 * (n + 1)) ? (p[i / 64] >> (i % 64)) & 1 : 0;
    r = (r << 1) | b;
  }
  return r;
}

}  // namespace mirel::math::tools

#endif
