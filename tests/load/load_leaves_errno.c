/* Loading libmirel runs its table warm-ups (Lanczos, log-gamma, Ei, zeta,
   the fixed-order Bessel J and Y) on the loading thread. They must leave
   errno as it was: load the library by hand with errno preset to a
   sentinel, then make one call. */
#include <dlfcn.h>
#include <errno.h>
#include <stdio.h>

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: %s path/to/libmirel.so\n", argv[0]);
    return 2;
  }
  errno = 4711;
  void* library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
  const int after_load = errno;
  if (library == NULL) {
    fprintf(stderr, "dlopen: %s\n", dlerror());
    return 2;
  }
  float (*expint)(float) = (float (*)(float))dlsym(library, "mirel_expintf");
  errno = 4711;
  const float ei = expint ? expint(1.0f) : 0.0f;
  const int after_call = errno;
  printf("errno after load %d, Ei(1) = %.9g, errno after call %d\n", after_load, (double)ei,
         after_call);
  return (after_load == 4711 && after_call == 4711 && ei == 1.89511776f) ? 0 : 1;
}
