/* Consumer of an installed mirel: H_3(0.5) = 8x^3 - 12x = -5 and zeta(0) = -1/2.
   The zeta function needs the C++ run-time (its exception handling inside),
   so a static link that leaves the run-time out fails here. The loaded
   library must be the version of the header. */
#include <errno.h>
#include <mirel.h>
#include <stdio.h>
#include <string.h>

#include "version_check.h"

int main(void) {
  errno = 0;
  float h = mirel_hermitef(3u, 0.5f);
  float z = mirel_riemann_zetaf(0.0f);
  printf("C: H_3(0.5) = %g, zeta(0) = %g, errno %d, header %s, library %s (%d)\n", (double)h,
         (double)z, errno, MIREL_VERSION_STRING, mirel_version(), mirel_version_number());
  return (h == -5.0f && z == -0.5f && errno == 0 && strcmp(mirel_version(), MIREL_VERSION_STRING) == 0 &&
          mirel_version_number() == MIREL_VERSION_NUMBER)
             ? 0
             : 1;
}
