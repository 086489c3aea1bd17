// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#pragma once

#include <string>

namespace weft {

// The text in the chosen language; `english` is the catalogue's key.
[[gnu::format_arg(1)]] const char* Tr(const char* english);

// printf-style text from a pattern, usually a translated one: the compiler checks the
// English pattern's directives, msgfmt --check each translation's.
[[gnu::format(printf, 1, 2)]] std::string Format(const char* pattern, ...);

}  // namespace weft
