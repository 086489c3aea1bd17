// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#pragma once

class QWidget;

namespace weft {

// KDE's platform integration gives every caption an access key of its own choosing
// unless told not to; the window's captions are exact texts and stay as they are.
// Does nothing where no KDE widgets library is loaded.
void KeepCaptionsWithoutAccessKeys(QWidget& widget);

}  // namespace weft
