// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#include "ui/kde_accelerators.h"

#include <dlfcn.h>

#include <initializer_list>

namespace weft {

void KeepCaptionsWithoutAccessKeys(QWidget& widget) {
  using SetNoAccel = void (*)(QWidget*);
  // KAcceleratorManager::setNoAccel(QWidget*), from whichever library is already in the
  // process; RTLD_NOLOAD never loads one that the platform theme did not.
  static const SetNoAccel setNoAccel = []() -> SetNoAccel {
    for (const char* library : {"libKF6WidgetsAddons.so.6", "libKF5WidgetsAddons.so.5"}) {
      if (void* handle = dlopen(library, RTLD_NOW | RTLD_NOLOAD)) {
        if (void* symbol = dlsym(handle, "_ZN19KAcceleratorManager10setNoAccelEP7QWidget")) {
          return reinterpret_cast<SetNoAccel>(symbol);
        }
      }
    }
    return nullptr;
  }();
  if (setNoAccel) setNoAccel(&widget);
}

}  // namespace weft
