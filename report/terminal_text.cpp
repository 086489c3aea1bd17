// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#include "report/terminal_text.h"

#include <cstdio>

namespace weft {

namespace {

// One UTF-8 sequence at `text[i]`: its code point and length, or length 0 when the bytes
// there are not UTF-8 (stray continuation, overlong form, surrogate, beyond U+10FFFF).
struct Decoded {
  char32_t point;
  std::size_t length;
};

Decoded Decode(std::string_view text, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[i + k]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return {lead, 1};
  std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
  if (length == 0 || lead > 0xF4 || i + length > text.size()) return {0, 0};
  char32_t point = lead & (0x7F >> length);
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(k) & 0xC0) != 0x80) return {0, 0};
    point = (point << 6) | (byte(k) & 0x3F);
  }
  const char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (point < smallest[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) {
    return {0, 0};
  }
  return {point, length};
}

// East Asian Wide and Fullwidth ranges that a Chinese text uses.
bool IsWide(char32_t c) {
  return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0x303E) ||
         (c >= 0x3041 && c <= 0x33FF) || (c >= 0x3400 && c <= 0x4DBF) ||
         (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF) ||
         (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
         (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

}  // namespace

std::size_t DisplayWidth(std::string_view text) {
  std::size_t width = 0;
  for (std::size_t i = 0; i < text.size();) {
    const Decoded d = Decode(text, i);
    width += d.length != 0 && IsWide(d.point) ? 2 : 1;
    i += d.length != 0 ? d.length : 1;
  }
  return width;
}

std::string Quoted(std::string_view text) {
  std::string quoted = "'";
  std::size_t characters = 0;
  for (std::size_t i = 0; i < text.size(); ++characters) {
    if (characters == kMostQuotedCharacters) {
      quoted += "...";
      break;
    }
    const Decoded d = Decode(text, i);
    // C0 controls, DEL and the C1 controls U+0080-U+009F (CSI among them).
    const bool control = d.length != 0 && (d.point < 0x20 || (d.point >= 0x7F && d.point <= 0x9F));
    if (d.length != 0 && !control) {
      if (d.point == '\\') quoted += '\\';
      quoted.append(text.substr(i, d.length));
      i += d.length;
      continue;
    }
    const std::size_t length = d.length != 0 ? d.length : 1;
    for (std::size_t k = 0; k < length; ++k) {
      const unsigned char c = static_cast<unsigned char>(text[i + k]);
      const char* named = c == '\n' ? "\\n" : c == '\t' ? "\\t" : c == '\r' ? "\\r" : nullptr;
      if (named) {
        quoted += named;
      } else {
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
        quoted += escaped;
      }
    }
    i += length;
  }
  return quoted + "'";
}

}  // namespace weft
