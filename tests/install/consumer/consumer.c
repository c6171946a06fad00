/* Consumer of an installed mirel: H_3(0.5) = 8x^3 - 12x = -5. */
#include <errno.h>
#include <mirel.h>
#include <stdio.h>

#include "version_check.h"

int main(void) {
  errno = 0;
  float h = mirel_hermitef(3u, 0.5f);
  printf("C: H_3(0.5) = %g, errno %d, mirel %d.%d.%d\n", (double)h, errno, MIREL_VERSION_MAJOR,
         MIREL_VERSION_MINOR, MIREL_VERSION_PATCH);
  return (h == -5.0f && errno == 0) ? 0 : 1;
}
