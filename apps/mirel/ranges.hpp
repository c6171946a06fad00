// The arguments of `table`: a single value, start:stop:step, or
// start:stop with a number of points spaced linearly or logarithmically.
#ifndef MIREL_APP_RANGES_HPP
#define MIREL_APP_RANGES_HPP

#include <string>
#include <string_view>
#include <vector>

#include "catalog.hpp"

namespace mirel::app {

// The most values one range, or one whole table, may have.
inline constexpr double max_points = 1e7;

struct Spacing {
  long points = 0;  // for start:stop ranges; 0 when not given
  bool log = false;
};

// The values one argument takes, each exactly representable as the
// argument's type (a float, or a whole number for degrees and orders).
struct Axis {
  std::vector<double> values;
  bool varied = false;     // given as a range rather than a single value
  bool spaced = false;     // start:stop, its points given by --points
  bool geometric = false;  // spaced by --log
  std::string error;    // empty when the argument was sound
};

Axis parse_axis(std::string_view text, const Argument& argument, const Spacing& spacing);

}  // namespace mirel::app

#endif
