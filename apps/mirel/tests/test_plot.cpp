// --plot: a well-formed, self-contained SVG with one line per value of the
// other varied arguments, a point for each finite value, and gaps where the
// value is not finite.
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <sstream>

#include "tool_runner.hpp"
#include "xml_check.hpp"

namespace {

using mirel::app::test::Element;
using mirel::app::test::run_tool;
using mirel::app::test::XmlReader;

struct Drawing {
  Element svg;
  std::string error;
};

Drawing plot(std::vector<std::string> arguments) {
  // ctest runs tests side by side, from more than one build: a file for each.
  const std::string file = testing::TempDir() + "mirel_plot_" + std::to_string(getpid()) + ".svg";
  arguments.insert(arguments.end(), {"--plot", file});
  const auto r = run_tool(arguments);
  EXPECT_EQ(mirel::app::exit_ok, r.status) << r.err;
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  std::remove(file.c_str());
  XmlReader reader(text.str());
  Drawing d{reader.read(), {}};
  d.error = reader.error();
  return d;
}

std::vector<const Element*> all(const Element& e, const char* name) {
  std::vector<const Element*> found;
  e.find_all(name, found);
  return found;
}

// The curves, each as the number of points in each of its runs (a lone
// point is a dot).
std::vector<std::vector<std::size_t>> runs(const Element& svg) {
  std::vector<std::vector<std::size_t>> curves;
  for (const Element* g : all(svg, "g")) {
    if (g->attributes.count("class") == 0 || g->attributes.at("class") != "curve") continue;
    curves.emplace_back();
    for (const Element& piece : g->children) {
      if (piece.name == "circle") {
        curves.back().push_back(1);
        continue;
      }
      EXPECT_EQ("polyline", piece.name);
      std::istringstream points(piece.attributes.at("points"));
      std::size_t n = 0;
      for (std::string pair; points >> pair; ++n) {
        double x, y;
        char comma;
        std::istringstream xy(pair);
        EXPECT_TRUE(xy >> x >> comma >> y && comma == ',') << pair;
        EXPECT_TRUE(x >= 0 && x <= 760 && y >= 0 && y <= 480) << "outside the drawing: " << pair;
      }
      curves.back().push_back(n);
    }
  }
  return curves;
}

std::vector<std::string> texts(const Element& svg) {
  std::vector<std::string> t;
  for (const Element* e : all(svg, "text")) t.push_back(e->text);
  return t;
}

bool has(const std::vector<std::string>& v, const std::string& s) {
  return std::find(v.begin(), v.end(), s) != v.end();
}

TEST(Plot, OneLinePerOrderWithAxesTicksAndLegend) {
  const auto d = plot({"table", "cyl_bessel_j", "0:2:1", "0:10:0.5"});
  ASSERT_EQ("", d.error);
  EXPECT_EQ("svg", d.svg.name);
  EXPECT_EQ("http://www.w3.org/2000/svg", d.svg.attributes.at("xmlns"));
  EXPECT_EQ((std::vector<std::vector<std::size_t>>{{21}, {21}, {21}}), runs(d.svg));
  const auto labels = texts(d.svg);
  for (const char* t : {"nu = 0", "nu = 1", "nu = 2", "x", "cyl_bessel_j", "0", "10", "1"})
    EXPECT_TRUE(has(labels, t)) << t;
  EXPECT_GE(all(d.svg, "line").size(), 3u + 2 * 4);  // legend swatches and ticks on both axes
  EXPECT_TRUE(all(d.svg, "image").empty() && all(d.svg, "script").empty()) << "self-contained";
}

TEST(Plot, GapsWhereTheValueIsNotFinite) {
  // zeta has its pole at 1: the line stops before it and starts again after.
  EXPECT_EQ((std::vector<std::vector<std::size_t>>{{4, 4}}), runs(plot({"table", "riemann_zeta", "0:2:0.25"}).svg));
  // P_2 is only defined on [-1, 1]: a lone point at 0 is drawn as a dot.
  EXPECT_EQ((std::vector<std::vector<std::size_t>>{{1}}), runs(plot({"table", "legendre", "2", "-1.5:1.5:1.5"}).svg));
  // Nothing finite at all still gives a well-formed, empty frame.
  const auto empty = plot({"table", "legendre", "2", "2:3:0.5"});
  EXPECT_EQ("", empty.error);
  EXPECT_EQ((std::vector<std::vector<std::size_t>>{{}}), runs(empty.svg));
}

TEST(Plot, TheLastVariedArgumentRunsAlongTheAxis) {
  // m is varied, x is fixed: one line over m, without a legend.
  const auto d = plot({"table", "assoc_legendre", "5", "0:5:1", "0.5"});
  EXPECT_EQ((std::vector<std::vector<std::size_t>>{{6}}), runs(d.svg));
  EXPECT_TRUE(has(texts(d.svg), "m"));
  // Two varied arguments before x: a line for each pair, labelled with both.
  const auto e = plot({"table", "assoc_laguerre", "1:2:1", "0:1:1", "0:1:0.25"});
  EXPECT_EQ(4u, runs(e.svg).size());
  EXPECT_TRUE(has(texts(e.svg), "n = 2, m = 1"));
}

// The x coordinates of the one polyline of a drawing.
std::vector<double> xs_of(const Element& svg) {
  std::vector<double> xs;
  for (const Element* line : all(svg, "polyline")) {
    std::istringstream points(line->attributes.at("points"));
    for (double x, y; points >> x && points.ignore(1) && points >> y;) xs.push_back(x);
  }
  return xs;
}

TEST(Plot, GeometricPointsOnALogarithmicAxis) {
  // 1e-3 ... 1e2 in six points: evenly spaced along the axis, a tick at
  // each power of ten.
  const auto d = plot({"table", "cyl_bessel_k", "0", "1e-3:100", "--points", "6", "--log"});
  const auto xs = xs_of(d.svg);
  ASSERT_EQ(6u, xs.size());
  for (std::size_t i = 1; i < xs.size(); ++i) EXPECT_NEAR(xs[1] - xs[0], xs[i] - xs[i - 1], 0.02);
  for (const char* t : {"0.001", "0.01", "0.1", "1", "10", "100"}) EXPECT_TRUE(has(texts(d.svg), t)) << t;
  // The same range spaced linearly stays on a linear axis.
  const auto linear = xs_of(plot({"table", "cyl_bessel_k", "0", "1e-3:100", "--points", "6"}).svg);
  ASSERT_EQ(6u, linear.size());
  EXPECT_NEAR(linear[2] - linear[1], linear[5] - linear[4], 0.02);
  EXPECT_GT(linear[1] - linear[0], 0.9 * (linear[2] - linear[1]));
}

TEST(Plot, AFileThatCannotBeWrittenIsAnError) {
  const auto r = run_tool({"table", "beta", "1:2:1", "1", "--plot", "/nonexistent/dir/p.svg"});
  EXPECT_EQ(mirel::app::exit_io_failure, r.status);
  EXPECT_NE(std::string::npos, r.err.find("cannot write '/nonexistent/dir/p.svg'")) << r.err;
}

TEST(XmlReader, RejectsWhatIsNotWellFormed) {
  const char* good = "<?xml version=\"1.0\"?>\n<a x='1' y=\"&lt;&#38;&#x26;\"><!-- c --><b/>t&amp;</a>\n";
  XmlReader reader(good);
  EXPECT_EQ("a", reader.read().name);
  EXPECT_EQ("", reader.error());
  for (const char* bad : {"<a><b></a></b>", "<a x=1/>", "<a x='1' x='2'/>", "<a>&nbsp;</a>", "<a>x & y</a>",
                          "<a>", "<a/><b/>", "<a x='<'/>", "<a><!-- x -- y --></a>", "<a x='1'y='2'/>", ""}) {
    XmlReader r(bad);
    r.read();
    EXPECT_NE("", r.error()) << bad;
  }
}

}  // namespace
