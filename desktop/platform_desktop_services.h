// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#pragma once

// The desktop services a program uses where it runs: the Windows desktop itself on Windows,
// Qt's message boxes and process launches everywhere else.
#ifdef _WIN32
#include "desktop/win32_desktop_services.h"
namespace weft {
using PlatformDesktopServices = Win32DesktopServices;
}
#else
#include "desktop/qt_desktop_services.h"
namespace weft {
using PlatformDesktopServices = QtDesktopServices;
}
#endif
