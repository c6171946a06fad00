// Axes: a linear axis runs over the range of the drawable values, widened to
// the nearest ticks at 1, 2 or 5 times a power of ten, about six per axis. A
// logarithmic axis (x for geometrically spaced points over more than a
// decade, y with --ylog) runs over whole decades with a tick at powers of
// ten. A y range given by the user is kept exactly, with the ticks that fall
// inside it, and the curves are clipped to it: a segment that leaves the
// frame is cut where it crosses the edge, so every coordinate lies in the
// drawing.
//
// Colours: up to max_legend_entries curves take distinct colours of a
// qualitative palette and a legend entry each; more curves take evenly spaced
// colours of a perceptually ordered map (viridis), dark to light in the order
// of the table, shown as a colour bar. The margins are sized from the longest
// tick and legend label, estimated at 0.65 em a character (wider than the
// digits and lower-case letters of common sans-serif faces), so that labels
// fit. Coordinates are written to 0.01 px.
#include "plot.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace mirel::app {
namespace {

constexpr double height = 480, top = 40, bottom = 60;
constexpr double plot_width = 500, plot_height = height - top - bottom;
constexpr double font_size = 12, char_width = 0.65 * font_size;
constexpr double y_label_space = 36;  // the rotated y label at x = 18, and a gap after it
constexpr double legend_gap = 15, swatch = 25, legend_line = 18, colour_bar_width = 14;
constexpr std::size_t colour_bar_labels = 8;
constexpr int wanted_ticks = 6;
// A float end within this many steps (or decades) of a tick is on it: 0.01f
// lies 1e-8 decades below 1e-2.
constexpr double widen_slack = 1e-6;
constexpr const char* grey = "#dddddd";

constexpr const char* palette[max_legend_entries] = {"#1f77b4", "#d62728", "#2ca02c", "#9467bd",
                                                     "#ff7f0e", "#17becf", "#8c564b", "#e377c2",
                                                     "#7f7f7f", "#bcbd22", "#000000", "#393b79"};

// viridis at 0, 0.1, ..., 1, used up to viridis_end: its pale yellow end
// hardly shows on white.
constexpr unsigned char viridis[][3] = {{0x44, 0x01, 0x54}, {0x48, 0x24, 0x75}, {0x41, 0x44, 0x87},
                                        {0x35, 0x5f, 0x8d}, {0x2a, 0x78, 0x8e}, {0x21, 0x91, 0x8c},
                                        {0x22, 0xa8, 0x84}, {0x44, 0xbf, 0x70}, {0x7a, 0xd1, 0x51},
                                        {0xbd, 0xdf, 0x26}, {0xfd, 0xe7, 0x25}};
constexpr double viridis_end = 0.92;

std::string escaped(const std::string& text) {
  std::string s;
  for (char c : text) {
    switch (c) {
      case '&': s += "&amp;"; break;
      case '<': s += "&lt;"; break;
      case '>': s += "&gt;"; break;
      case '"': s += "&quot;"; break;
      default: s += c;
    }
  }
  return s;
}

std::string number(const char* format, double v) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, format, v);
  return buffer;
}

std::string tick_label(double v) { return number("%g", v); }

double text_width(const std::string& text) { return static_cast<double>(text.size()) * char_width; }

// The colour of curve i of n.
std::string colour(std::size_t i, std::size_t n) {
  if (n <= max_legend_entries) return palette[i];
  const double t = viridis_end * static_cast<double>(i) / static_cast<double>(n - 1) * 10;
  const std::size_t k = std::min<std::size_t>(static_cast<std::size_t>(t), 9);
  const double f = t - static_cast<double>(k);
  char hex[8];
  int rgb[3];
  for (int c = 0; c < 3; ++c) rgb[c] = static_cast<int>(std::lround(viridis[k][c] + f * (viridis[k + 1][c] - viridis[k][c])));
  std::snprintf(hex, sizeof hex, "#%02x%02x%02x", rgb[0], rgb[1], rgb[2]);
  return hex;
}

double nice_step(double span) {
  const double rough = span / wanted_ticks;
  const double decade = std::pow(10.0, std::floor(std::log10(rough)));
  const double mantissa = rough / decade;
  return decade * (mantissa < 1.5 ? 1 : mantissa < 3.5 ? 2 : mantissa < 7.5 ? 5 : 10);
}

// Ticks at whole multiples of a nice step inside [lo, hi].
std::vector<double> linear_ticks(double lo, double hi, double step) {
  std::vector<double> ticks;
  const double slack = 1e-9;  // a tick a rounding away from an end is at the end
  for (double k = std::ceil(lo / step - slack); k <= std::floor(hi / step + slack); ++k)
    ticks.push_back(std::fabs(k) < slack ? 0.0 : k * step);  // no "-0" labels
  return ticks;
}

// An axis from lo to hi (in decades, log10 of the value, on a logarithmic
// axis) and its ticks in the units of the data.
struct Scale {
  double lo, hi;
  bool logarithmic;
  std::vector<double> ticks;

  // Over [lo, hi], widened to whole ticks unless the range is the user's; a
  // degenerate range becomes lo - 1 .. lo + 1, or half of |lo| either side.
  static Scale linear(double lo, double hi, bool widen) {
    if (!(hi > lo)) {
      const double pad = lo == 0 ? 1 : std::fabs(lo) * 0.5;
      lo -= pad;
      hi += pad;
    }
    const double step = nice_step(hi - lo);
    if (widen) {  // not past a tick that a float end misses by a rounding
      lo = std::floor(lo / step + widen_slack) * step;
      hi = std::ceil(hi / step - widen_slack) * step;
    }
    return {lo, hi, false, linear_ticks(lo, hi, step)};
  }

  // Over 0 < lo <= hi, widened to whole decades (at least one) at ticks
  // unless the range is the user's. A tick every 1, 2, 5, 10, 20 ... decades,
  // about six in all; a user's range within one decade gets linear ticks
  // instead.
  static Scale decades(double lo, double hi, bool widen) {
    double a = std::log10(lo), b = std::log10(hi);
    if (widen) {
      a = std::floor(a + widen_slack);
      b = std::max(std::ceil(b - widen_slack), a + 1);
    }
    const double first = std::ceil(a - widen_slack), last = std::floor(b + widen_slack);
    const double every = last > first ? std::max(1.0, nice_step(last - first)) : 1;  // decades
    if (widen) {
      a = std::floor(a / every) * every;
      b = std::ceil(b / every) * every;
    }
    Scale s{a, b, true, {}};
    if (last > first) {
      for (double d = std::ceil(a / every - widen_slack) * every; d <= b + widen_slack; d += every)
        s.ticks.push_back(std::pow(10.0, d));
    } else {
      s.ticks = linear_ticks(lo, hi, nice_step(hi - lo));
    }
    return s;
  }

  double fraction(double v) const { return ((logarithmic ? std::log10(v) : v) - lo) / (hi - lo); }
};

struct Point {
  double x, y;
};

// The part of the segment a-b (in fractions of the frame) with 0 <= y <= 1,
// and whether it was cut at its start or its end; false if none is left.
bool clip(Point a, Point b, Point& from, Point& to, bool& cut_start, bool& cut_end) {
  double t0 = 0, t1 = 1;
  const double dy = b.y - a.y;
  for (const double edge : {0.0, 1.0}) {
    const bool a_out = edge == 0 ? a.y < 0 : a.y > 1, b_out = edge == 0 ? b.y < 0 : b.y > 1;
    if (a_out && b_out) return false;
    if (a_out) t0 = std::max(t0, (edge - a.y) / dy);
    if (b_out) t1 = std::min(t1, (edge - a.y) / dy);
  }
  if (!(t0 < t1)) return false;
  auto at = [&](double t) { return Point{a.x + t * (b.x - a.x), a.y + t * dy}; };
  from = t0 > 0 ? at(t0) : a;
  to = t1 < 1 ? at(t1) : b;
  cut_start = t0 > 0;
  cut_end = t1 < 1;
  return true;
}

struct Legend {
  bool colour_bar = false;
  std::vector<std::size_t> labelled;  // the curves named in it
  double width = 0;
};

Legend legend_for(const std::vector<Curve>& curves) {
  Legend legend;
  const std::size_t n = curves.size();
  if (std::all_of(curves.begin(), curves.end(), [](const Curve& c) { return c.label.empty(); })) return legend;
  legend.colour_bar = n > max_legend_entries;
  if (!legend.colour_bar) {
    for (std::size_t i = 0; i < n; ++i) legend.labelled.push_back(i);
  } else {
    // Every every-th curve and the last, none closer to it than half a step.
    const std::size_t every = (n - 2) / (colour_bar_labels - 1) + 1;
    for (std::size_t k = 0; k + every / 2 < n - 1; k += every) legend.labelled.push_back(k);
    legend.labelled.push_back(n - 1);
  }
  double text = 0;
  for (std::size_t i : legend.labelled) text = std::max(text, text_width(curves[i].label));
  legend.width = (legend.colour_bar ? colour_bar_width + 9 : swatch + 6) + text;
  return legend;
}

}  // namespace

void write_svg(const Plot& plot, std::ostream& out) {
  const bool log_y = plot.log_y;
  auto drawable = [&](float y) { return std::isfinite(y) && (!log_y || y > 0); };
  double x_lo = std::numeric_limits<double>::infinity(), x_hi = -x_lo;
  double y_lo = x_lo, y_hi = -x_lo;
  for (const Curve& c : plot.curves) {
    for (std::size_t i = 0; i < c.x.size(); ++i) {
      x_lo = std::min(x_lo, c.x[i]);
      x_hi = std::max(x_hi, c.x[i]);
      if (drawable(c.y[i])) {
        y_lo = std::min(y_lo, static_cast<double>(c.y[i]));
        y_hi = std::max(y_hi, static_cast<double>(c.y[i]));
      }
    }
  }
  if (!(x_lo <= x_hi)) x_lo = x_hi = 0;
  if (!(y_lo <= y_hi)) y_lo = y_hi = log_y ? 1 : 0;  // nothing drawable: an empty frame
  // A logarithmic x axis needs positive x spanning more than a decade.
  const bool log_x = plot.log_x && x_lo > 0 && x_hi > 10 * x_lo;
  const Scale xs = log_x ? Scale::decades(x_lo, x_hi, true) : Scale::linear(x_lo, x_hi, true);
  const bool widen_y = !plot.y_limits;
  if (plot.y_limits) {
    y_lo = plot.y_limits->lo;
    y_hi = plot.y_limits->hi;
  }
  const Scale ys = log_y ? Scale::decades(y_lo, y_hi, widen_y) : Scale::linear(y_lo, y_hi, widen_y);

  double widest_y_tick = 0;
  for (double t : ys.ticks) widest_y_tick = std::max(widest_y_tick, text_width(tick_label(t)));
  const double left = y_label_space + widest_y_tick + 8;
  const Legend legend = legend_for(plot.curves);
  const double right = legend_gap + (legend.width > 0 ? legend.width + legend_gap : 15);
  const double width = std::ceil(left + plot_width + right);
  auto px = [&](double fraction) { return left + fraction * plot_width; };
  auto py = [&](double fraction) { return top + (1 - fraction) * plot_height; };
  auto coordinate = [](double v) { return number("%.2f", v); };

  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "\" height=\"" << height
      << "\" viewBox=\"0 0 " << width << ' ' << height << "\" font-family=\"sans-serif\" font-size=\""
      << font_size << "\">\n"
      << "<title>" << escaped(plot.title) << "</title>\n"
      << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";

  // Grid lines, tick marks and tick labels, then the frame over the grid.
  auto line = [&](double x1, double y1, double x2, double y2, const std::string& stroke) {
    out << "<line x1=\"" << coordinate(x1) << "\" y1=\"" << coordinate(y1) << "\" x2=\"" << coordinate(x2)
        << "\" y2=\"" << coordinate(y2) << "\" stroke=\"" << stroke << "\"/>\n";
  };
  auto text = [&](double x, double y, const char* anchor, const std::string& content) {
    out << "<text x=\"" << coordinate(x) << "\" y=\"" << coordinate(y) << "\" text-anchor=\"" << anchor << "\">"
        << escaped(content) << "</text>\n";
  };
  const double bottom_edge = top + plot_height, right_edge = left + plot_width;
  out << "<g class=\"axes\">\n";
  for (double t : xs.ticks) {
    const double x = px(xs.fraction(t));
    line(x, top, x, bottom_edge, grey);
    line(x, bottom_edge, x, bottom_edge + 5, "black");
    text(x, bottom_edge + 18, "middle", tick_label(t));
  }
  for (double t : ys.ticks) {
    const double y = py(ys.fraction(t));
    line(left, y, right_edge, y, grey);
    line(left - 5, y, left, y, "black");
    text(left - 8, y + 4, "end", tick_label(t));
  }
  out << "<rect x=\"" << left << "\" y=\"" << top << "\" width=\"" << plot_width << "\" height=\"" << plot_height
      << "\" fill=\"none\" stroke=\"black\"/>\n</g>\n";

  // Axis labels and title.
  out << "<text x=\"" << px(0.5) << "\" y=\"" << height - 15 << "\" text-anchor=\"middle\" font-size=\"14\">"
      << escaped(plot.x_label) << "</text>\n"
      << "<text transform=\"translate(18 " << top + plot_height / 2
      << ") rotate(-90)\" text-anchor=\"middle\" font-size=\"14\">" << escaped(plot.y_label) << "</text>\n"
      << "<text x=\"" << px(0.5) << "\" y=\"" << top - 15 << "\" text-anchor=\"middle\" font-size=\"14\">"
      << escaped(plot.title) << "</text>\n";

  // The curves: a polyline for each run of drawable values inside the frame.
  const std::size_t n = plot.curves.size();
  for (std::size_t k = 0; k < n; ++k) {
    const Curve& c = plot.curves[k];
    const std::string stroke = colour(k, n);
    out << "<g class=\"curve\" stroke=\"" << stroke << "\" fill=\"none\" stroke-width=\"1.5\">\n";
    std::vector<Point> piece;
    auto flush = [&] {
      if (piece.size() >= 2) {
        out << "<polyline points=\"";
        for (std::size_t j = 0; j < piece.size(); ++j)
          out << (j ? " " : "") << coordinate(px(piece[j].x)) << ',' << coordinate(py(piece[j].y));
        out << "\"/>\n";
      }
      piece.clear();
    };
    auto at = [&](std::size_t i) { return Point{xs.fraction(c.x[i]), ys.fraction(c.y[i])}; };
    for (std::size_t i = 0; i < c.x.size();) {
      if (!drawable(c.y[i])) {
        ++i;
        continue;
      }
      std::size_t end = i;
      while (end < c.x.size() && drawable(c.y[end])) ++end;
      if (end - i == 1) {
        const Point p = at(i);
        if (p.y >= 0 && p.y <= 1)
          out << "<circle cx=\"" << coordinate(px(p.x)) << "\" cy=\"" << coordinate(py(p.y)) << "\" r=\"2\" fill=\""
              << stroke << "\"/>\n";
      }
      for (std::size_t j = i + 1; j < end; ++j) {
        Point from, to;
        bool cut_start, cut_end;
        if (!clip(at(j - 1), at(j), from, to, cut_start, cut_end)) {
          flush();
          continue;
        }
        if (piece.empty() || cut_start) {
          flush();
          piece.push_back(from);
        }
        piece.push_back(to);
        if (cut_end) flush();
      }
      flush();
      i = end;
    }
    out << "</g>\n";
  }

  // The legend, right of the frame.
  const double legend_x = right_edge + legend_gap;
  if (legend.width > 0 && !legend.colour_bar) {
    out << "<g class=\"legend\" stroke-width=\"1.5\">\n";
    double y = top + 10;
    for (std::size_t k : legend.labelled) {
      line(legend_x, y, legend_x + swatch, y, colour(k, n));
      text(legend_x + swatch + 6, y + 4, "start", plot.curves[k].label);
      y += legend_line;
    }
    out << "</g>\n";
  } else if (legend.colour_bar) {
    // A band per curve, the first at the bottom.
    const double band = plot_height / static_cast<double>(n);
    auto band_top = [&](std::size_t k) { return bottom_edge - static_cast<double>(k + 1) * band; };
    out << "<g class=\"colour-bar\">\n";
    for (std::size_t k = 0; k < n; ++k)
      out << "<rect x=\"" << coordinate(legend_x) << "\" y=\"" << coordinate(band_top(k)) << "\" width=\""
          << colour_bar_width << "\" height=\"" << coordinate(band) << "\" fill=\"" << colour(k, n) << "\"/>\n";
    out << "<rect x=\"" << coordinate(legend_x) << "\" y=\"" << top << "\" width=\"" << colour_bar_width
        << "\" height=\"" << plot_height << "\" fill=\"none\" stroke=\"black\"/>\n";
    for (std::size_t k : legend.labelled) {
      const double y = band_top(k) + band / 2;
      line(legend_x + colour_bar_width, y, legend_x + colour_bar_width + 4, y, "black");
      text(legend_x + colour_bar_width + 8, y + 4, "start", plot.curves[k].label);
    }
    out << "</g>\n";
  }
  out << "</svg>\n";
}

}  // namespace mirel::app
