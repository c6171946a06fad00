// The run-time version query against the version macros of the header the
// library was built with.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "mirel.h"

namespace {

TEST(Version, StringIsTheHeadersVersion) {
  EXPECT_STREQ(mirel_version(), MIREL_VERSION_STRING);
  EXPECT_EQ(std::string(mirel_version()), std::to_string(MIREL_VERSION_MAJOR) + "." +
                                              std::to_string(MIREL_VERSION_MINOR) + "." +
                                              std::to_string(MIREL_VERSION_PATCH));
}

TEST(Version, NumberIsTheHeadersVersion) {
  EXPECT_EQ(mirel_version_number(), MIREL_VERSION_NUMBER);
  EXPECT_EQ(mirel_version_number(),
            MIREL_VERSION_MAJOR * 10000 + MIREL_VERSION_MINOR * 100 + MIREL_VERSION_PATCH);
}

TEST(Version, LeavesErrnoAlone) {
  errno = 4711;
  (void)mirel_version();
  (void)mirel_version_number();
  EXPECT_EQ(errno, 4711);
}

}  // namespace
