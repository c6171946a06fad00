// A tabulated curve as a self-contained SVG drawing.
#ifndef MIREL_APP_PLOT_HPP
#define MIREL_APP_PLOT_HPP

#include <ostream>
#include <string>
#include <vector>

namespace mirel::app {

struct Curve {
  std::string label;  // the fixed values of the other varied arguments, e.g. "nu = 2"
  std::vector<double> x;
  std::vector<float> y;  // non-finite values leave a gap
};

struct Plot {
  std::string title;
  std::string x_label;
  std::string y_label;
  std::vector<Curve> curves;
  bool log_x = false;  // x spaced geometrically: a logarithmic axis where x > 0
};

// Draws axes with ticks and labels, one line per curve (broken where y is
// not finite, a lone finite point as a dot) and a legend when the curves
// carry labels.
void write_svg(const Plot& plot, std::ostream& out);

}  // namespace mirel::app

#endif
