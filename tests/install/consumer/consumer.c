/* Consumer of an installed mirel: H_3(0.5) = 8x^3 - 12x = -5 and zeta(0) = -1/2.
   The zeta function needs the C++ run-time (its exception handling inside),
   so a static link that leaves the run-time out fails here. */
#include <errno.h>
#include <mirel.h>
#include <stdio.h>

#include "version_check.h"

int main(void) {
  errno = 0;
  float h = mirel_hermitef(3u, 0.5f);
  float z = mirel_riemann_zetaf(0.0f);
  printf("C: H_3(0.5) = %g, zeta(0) = %g, errno %d, mirel %d.%d.%d\n", (double)h, (double)z, errno,
         MIREL_VERSION_MAJOR, MIREL_VERSION_MINOR, MIREL_VERSION_PATCH);
  return (h == -5.0f && z == -0.5f && errno == 0) ? 0 : 1;
}
