// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT
// A stand-in for weftplan.exe: answers "find TARGET" with one row, as the real one does.
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "find") == 0) {
    std::printf("rank  mode   A   B  picks/cm\n   1     1  41  29       %s\n", argv[2]);
    return 0;
  }
  std::fprintf(stderr, "weftplan: usage: weftplan find TARGET\n");
  return 2;
}
