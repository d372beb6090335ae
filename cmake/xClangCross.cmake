# Cross build with clang and lld for the device's processors, against a
# sysroot of unpacked Debian packages (scripts/test-arm.sh makes one):
#   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/xClangCross.cmake -DX_CROSS_ARCH=arm64|armhf
#         -DX_CROSS_SYSROOT=/path/to/sysroot ...
# Programs built here run under qemu-user (the build-time data generator,
# ctest's suites).
#
# try_compile reads this file again in a project of its own, where the cache
# is empty: the two inputs travel through CMAKE_TRY_COMPILE_PLATFORM_VARIABLES
# and, for the checks that run before that list is read, the environment.
if(NOT X_CROSS_ARCH AND DEFINED ENV{X_CROSS_ARCH})
  set(X_CROSS_ARCH $ENV{X_CROSS_ARCH})
endif()
if(NOT X_CROSS_SYSROOT AND DEFINED ENV{X_CROSS_SYSROOT})
  set(X_CROSS_SYSROOT $ENV{X_CROSS_SYSROOT})
endif()
if(NOT X_CROSS_SYSROOT OR NOT IS_DIRECTORY "${X_CROSS_SYSROOT}")
  message(FATAL_ERROR "xClangCross: X_CROSS_SYSROOT must name the sysroot folder (got '${X_CROSS_SYSROOT}')")
endif()
set(ENV{X_CROSS_ARCH} ${X_CROSS_ARCH})
set(ENV{X_CROSS_SYSROOT} ${X_CROSS_SYSROOT})
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES X_CROSS_ARCH X_CROSS_SYSROOT)

if(X_CROSS_ARCH STREQUAL "arm64")
  set(CMAKE_SYSTEM_PROCESSOR aarch64)
  set(X_CROSS_TRIPLE aarch64-linux-gnu)
  set(X_CROSS_QEMU qemu-aarch64)
  set(X_CROSS_FLAGS "")
elseif(X_CROSS_ARCH STREQUAL "armhf")
  set(CMAKE_SYSTEM_PROCESSOR armv7-a)
  set(X_CROSS_TRIPLE arm-linux-gnueabihf)
  set(X_CROSS_QEMU qemu-arm)
  # As the device's armeabi-v7a code, on Debian's hard-float calling convention.
  set(X_CROSS_FLAGS "-march=armv7-a -mfpu=neon -mthumb -mfloat-abi=hard")
else()
  message(FATAL_ERROR "xClangCross: X_CROSS_ARCH must be arm64 or armhf (got '${X_CROSS_ARCH}')")
endif()

set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSROOT ${X_CROSS_SYSROOT})
set(CMAKE_C_COMPILER clang)
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_C_COMPILER_TARGET ${X_CROSS_TRIPLE})
set(CMAKE_CXX_COMPILER_TARGET ${X_CROSS_TRIPLE})
set(CMAKE_C_FLAGS_INIT "${X_CROSS_FLAGS}")
set(CMAKE_CXX_FLAGS_INIT "${X_CROSS_FLAGS}")
foreach(X_KIND EXE SHARED MODULE)
  set(CMAKE_${X_KIND}_LINKER_FLAGS_INIT "-fuse-ld=lld")
endforeach()

# Libraries, headers and package files come from the sysroot only; programs
# (pkg-config, python3) from the host.
set(CMAKE_FIND_ROOT_PATH ${X_CROSS_SYSROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_LIBRARY_ARCHITECTURE ${X_CROSS_TRIPLE})
set(ENV{PKG_CONFIG_DIR} "")
set(ENV{PKG_CONFIG_LIBDIR} "${X_CROSS_SYSROOT}/usr/lib/${X_CROSS_TRIPLE}/pkgconfig:${X_CROSS_SYSROOT}/usr/share/pkgconfig")
set(ENV{PKG_CONFIG_SYSROOT_DIR} ${X_CROSS_SYSROOT})

# -L makes the emulator's loader and every absolute path the program opens
# look in the sysroot first.
set(CMAKE_CROSSCOMPILING_EMULATOR ${X_CROSS_QEMU} -L ${X_CROSS_SYSROOT})
