// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

// What a Windows user would see of another program's windows, read from outside:
//   win_probe window TEXT    the visible top-level window whose title holds TEXT
//   win_probe boxes          every visible message box (#32770 dialog)
//   win_probe version FILE   the version information of a program and its icon's sizes
// One "key=value" line per fact, UTF-8; exit status 1 when nothing matched.

#include "report/win32_utf16.h"

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

void Put(const char* key, const std::string& value) {
  std::string line = std::string(key) + "=" + value + "\n";
  std::fwrite(line.data(), 1, line.size(), stdout);
}

void Put(const char* key, long long value) { Put(key, std::to_string(value)); }

std::wstring Text(HWND window) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), int(text.size()))));
  return text;
}

std::wstring ClassOf(HWND window) {
  wchar_t name[256] = {};
  GetClassNameW(window, name, 256);
  return name;
}

std::vector<HWND> TopLevelWindows() {
  std::vector<HWND> windows;
  EnumWindows(
      [](HWND window, LPARAM found) -> BOOL {
        if (IsWindowVisible(window)) reinterpret_cast<std::vector<HWND>*>(found)->push_back(window);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&windows));
  return windows;
}

void PutRect(const char* prefix, const RECT& r) {
  const std::string p(prefix);
  Put((p + "_x").c_str(), r.left);
  Put((p + "_y").c_str(), r.top);
  Put((p + "_width").c_str(), r.right - r.left);
  Put((p + "_height").c_str(), r.bottom - r.top);
}

int Window(const std::wstring& title) {
  for (HWND window : TopLevelWindows()) {
    if (Text(window).find(title) == std::wstring::npos || ClassOf(window) == L"#32770") continue;
    Put("title", weft::Utf8FromUtf16(Text(window)));
    Put("style", static_cast<long long>(GetWindowLongPtrW(window, GWL_STYLE)));
    Put("exstyle", static_cast<long long>(GetWindowLongPtrW(window, GWL_EXSTYLE)));
    Put("owner", GetWindow(window, GW_OWNER) ? 1 : 0);
    RECT frame, client;
    GetWindowRect(window, &frame);
    GetClientRect(window, &client);
    PutRect("frame", frame);
    PutRect("client", client);
    RECT work;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    PutRect("work", work);
    Put("foreground", GetForegroundWindow() == window ? 1 : 0);
    return 0;
  }
  return 1;
}

int Boxes() {
  int found = 0;
  for (HWND window : TopLevelWindows()) {
    if (ClassOf(window) != L"#32770") continue;
    ++found;
    Put("title", weft::Utf8FromUtf16(Text(window)));
    // MessageBoxW puts its text in the static control 0xFFFF.
    Put("text", weft::Utf8FromUtf16(Text(GetDlgItem(window, 0xFFFF))));
    Put("owner_title", weft::Utf8FromUtf16(Text(GetWindow(window, GW_OWNER))));
    std::string buttons;
    for (int id : {IDOK, IDCANCEL, IDABORT, IDRETRY, IDIGNORE, IDYES, IDNO}) {
      if (GetDlgItem(window, id)) buttons += (buttons.empty() ? "" : ",") + std::to_string(id);
    }
    Put("buttons", buttons);
    Put("foreground", GetForegroundWindow() == window ? 1 : 0);
  }
  return found ? 0 : 1;
}

int Version(const std::wstring& file) {
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeW(file.c_str(), &ignored);
  if (!size) return 1;
  std::vector<char> data(size);
  if (!GetFileVersionInfoW(file.c_str(), 0, size, data.data())) return 1;
  for (const wchar_t* key : {L"ProductName", L"FileDescription", L"CompanyName", L"FileVersion",
                             L"ProductVersion", L"OriginalFilename"}) {
    wchar_t* value = nullptr;
    UINT length = 0;
    const std::wstring path = std::wstring(L"\\StringFileInfo\\080404b0\\") + key;
    if (VerQueryValueW(data.data(), path.c_str(), reinterpret_cast<void**>(&value), &length)) {
      Put(weft::Utf8FromUtf16(key).c_str(),
          weft::Utf8FromUtf16(std::wstring(value, length ? length - 1 : 0)));
    }
  }
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  if (VerQueryValueW(data.data(), L"\\", reinterpret_cast<void**>(&fixed), &length)) {
    Put("fixed_version", std::to_string(HIWORD(fixed->dwFileVersionMS)) + "." +
                             std::to_string(LOWORD(fixed->dwFileVersionMS)) + "." +
                             std::to_string(HIWORD(fixed->dwFileVersionLS)));
  }
  // The icon group Qt gives the program's windows (IDI_ICON1): the sizes it holds.
  if (HMODULE module = LoadLibraryExW(file.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE)) {
    if (HRSRC group = FindResourceW(module, L"IDI_ICON1", MAKEINTRESOURCEW(14))) {
      const auto* bytes =
          static_cast<const unsigned char*>(LockResource(LoadResource(module, group)));
      const int count = bytes[4] | bytes[5] << 8;
      std::string sizes;
      for (int i = 0; i < count; ++i) {
        const int side = bytes[6 + 14 * i] ? bytes[6 + 14 * i] : 256;
        sizes += (sizes.empty() ? "" : ",") + std::to_string(side);
      }
      Put("icon_sizes", sizes);
    }
    FreeLibrary(module);
  }
  return 0;
}

}  // namespace

int wmain(int argc, wchar_t* argv[]) {
  const std::wstring command = argc > 1 ? argv[1] : L"";
  if (command == L"window" && argc == 3) return Window(argv[2]);
  if (command == L"boxes" && argc == 2) return Boxes();
  if (command == L"version" && argc == 3) return Version(argv[2]);
  std::fputs("usage: win_probe window TITLE | boxes | version FILE\n", stderr);
  return 2;
}
