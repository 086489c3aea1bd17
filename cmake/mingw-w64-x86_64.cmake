# SPDX-FileCopyrightText: 2026 The weftdensity developers
# SPDX-License-Identifier: MIT
# Debian's MinGW-w64 cross compilers for 64-bit Windows, with posix threads (std::thread, and
# the thread model the Windows Qt of this project is built with).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

# Libraries and headers come from the MinGW root and from the Windows builds named in
# WEFT_WINDOWS_PREFIXES (Qt, libintl, ...), never from the host; programs from the host.
set(WEFT_WINDOWS_PREFIXES "" CACHE STRING "Install folders of Windows libraries to build with")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES WEFT_WINDOWS_PREFIXES)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 ${WEFT_WINDOWS_PREFIXES})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# pkg-config of the MinGW root, never the host's Linux libraries.
set(PKG_CONFIG_EXECUTABLE x86_64-w64-mingw32-pkg-config)
