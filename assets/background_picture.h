// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArrayView>
#include <QImage>
#include <QPixmap>

namespace weft {

// The calculator window's background at one device pixel per pixel, from the built-in
// uncompressed copy.
QPixmap BackgroundPicture();

// A binary PPM of 8-bit samples ("P6", width, height, 255, then the RGB bytes) as an image
// over those very bytes, which must outlive it; a null image for anything else.
QImage ImageOverPpm(QByteArrayView ppm);

}  // namespace weft
