# Cross-compiling for AArch64 Linux with Debian's g++-aarch64-linux-gnu; the
# programs run under qemu-user (ctest and the test discovery use it too).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64;-L;/usr/aarch64-linux-gnu)
# GoogleTest for AArch64 comes from MIREL_CROSS_GTEST (built by check_aarch64.sh).
set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu $ENV{MIREL_CROSS_GTEST})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
