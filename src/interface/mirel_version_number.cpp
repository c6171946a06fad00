// mirel_version_number: the version the library was built as, as one number
// (see mirel_version.h for its form).
#include "mirel.h"
#include "policies/call_frame.hpp"

MIREL_EXPORT int mirel_version_number(void) noexcept { return MIREL_VERSION_NUMBER; }
