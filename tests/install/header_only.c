/* The public header in C89 and in C++98: no noexcept there, and the version
   macros usable by the preprocessor. */
#include <mirel.h>

#include "consumer/version_check.h"

int main(void) { return mirel_hermitef(0u, 0.0f) == 1.0f ? 0 : 1; }
