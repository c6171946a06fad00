/* Four calls and their errno outcomes: a value, a pole, a domain
   error and an overflow. mirel only ever sets errno, so it is set
   to 0 before each call. */
#include <errno.h>
#include <math.h>
#include <mirel.h>
#include <stdio.h>

static void show(const char* call, float value) {
  const char* outcome = errno == EDOM     ? "EDOM"
                        : errno == ERANGE ? "ERANGE"
                                          : "none";
  if (isnan(value))
    printf("%-28s NaN, errno %s\n", call, outcome);
  else
    printf("%-28s %.9g, errno %s\n", call, (double)value, outcome);
}

int main(void) {
  errno = 0;
  show("mirel_cyl_bessel_jf(2.5, 5)",
       mirel_cyl_bessel_jf(2.5f, 5.0f));
  errno = 0;
  show("mirel_expintf(0)", mirel_expintf(0.0f));
  errno = 0;
  show("mirel_riemann_zetaf(1)", mirel_riemann_zetaf(1.0f));
  errno = 0;
  show("mirel_hermitef(200, 100)", mirel_hermitef(200u, 100.0f));
  return 0;
}
