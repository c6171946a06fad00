// mirel_version: the version the library was built as, from the same
// generated mirel_version.h that is installed beside mirel.h.
#include "mirel.h"
#include "policies/call_frame.hpp"

MIREL_EXPORT const char* mirel_version(void) noexcept { return MIREL_VERSION_STRING; }
