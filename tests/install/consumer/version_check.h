/* The version macros of mirel.h against the version the consumer was built
   for (MIREL_EXPECTED_MAJOR, ..., given on the command line). */
#if MIREL_VERSION_MAJOR != MIREL_EXPECTED_MAJOR || MIREL_VERSION_MINOR != MIREL_EXPECTED_MINOR || \
    MIREL_VERSION_PATCH != MIREL_EXPECTED_PATCH
#error "mirel.h carries another version than the package"
#endif
