// One libFuzzer target: the exported function MIREL_FUZZ_FUNCTION with the
// argument folding MIREL_FUZZ_SHAPE (see fuzz_calls.hpp), both set by the
// build for each target.
#include <cstddef>
#include <cstdint>

#include "fuzz_calls.hpp"

#define MIREL_FUZZ_STRING(x) #x
#define MIREL_FUZZ_NAME(x) MIREL_FUZZ_STRING(x)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  mirel_fuzz::Input input(data, size);
  mirel_fuzz::run(MIREL_FUZZ_NAME(MIREL_FUZZ_FUNCTION), &MIREL_FUZZ_FUNCTION, input,
                  mirel_fuzz::Shape::MIREL_FUZZ_SHAPE);
  return 0;
}
