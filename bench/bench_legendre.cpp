// Legendre functions at degree 10 and 50 over arguments spread across the
// domain.
#include "bench_support.hpp"
#include "mirel.h"

namespace {

const auto unit = mirel::bench::spread(-1.0f, 1.0f);

void legendre(benchmark::State& s) {
  const unsigned l = static_cast<unsigned>(s.range(0));
  mirel::bench::over(s, unit, [l](float x) { return mirel_legendref(l, x); });
}
BENCHMARK(legendre)->Arg(10)->Arg(50);

}  // namespace
