// Reading arguments from text and writing results as text.
#ifndef MIREL_APP_NUMBERS_HPP
#define MIREL_APP_NUMBERS_HPP

#include <optional>
#include <string>
#include <string_view>

namespace mirel::app {

// A number read from the command line, or why it could not be read.
struct Parsed {
  double value = 0;
  std::string error;  // empty when value holds the number
};

// A decimal or hexadecimal floating literal, "inf" or "nan" (with a sign),
// read in double; nothing may follow it.
Parsed parse_number(std::string_view text);

// The float nearest to text, which must lie within the float range; a
// nonzero literal that would round to 0 is refused, subnormals are kept.
Parsed parse_real(std::string_view text);

// A degree or order: a whole number from 0 to 4294967295.
Parsed parse_whole(std::string_view text);

// Checks that an already computed double is a valid degree or order.
std::string whole_error(double value);

// The shortest decimal that reads back as v ("0.1", "-inf", "nan").
std::string shortest(float v);

// v as a hexadecimal float ("0x1.99999ap-4", "-0x0p+0").
std::string hexadecimal(float v);

// "none", "EDOM", "ERANGE", or the number of any other errno value.
std::string errno_name(int error);

}  // namespace mirel::app

#endif
