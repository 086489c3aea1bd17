// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#include "cli/checked_output.h"

#include <cerrno>
#include <cstring>

#include "cli/charset_converter.h"
#include "report/translation.h"

namespace weft {

void CheckedOutput::Fail(int error) {
  if (failed_) return;
  failed_ = true;
  error_ = error;
}

CheckedOutput::int_type CheckedOutput::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  const char byte = traits_type::to_char_type(c);
  return xsputn(&byte, 1) == 1 ? c : traits_type::eof();
}

std::streamsize CheckedOutput::xsputn(const char* bytes, std::streamsize count) {
  if (failed_) return 0;
  if (converter_) {
    return Put(converter_->Convert(std::string_view(bytes, static_cast<std::size_t>(count))))
               ? count
               : 0;
  }
  errno = 0;
  const std::size_t written = std::fwrite(bytes, 1, static_cast<std::size_t>(count), file_);
  if (written < static_cast<std::size_t>(count)) Fail(errno);
  return static_cast<std::streamsize>(written);
}

bool CheckedOutput::Put(const std::string& bytes) {
  errno = 0;
  if (std::fwrite(bytes.data(), 1, bytes.size(), file_) < bytes.size()) Fail(errno);
  return !failed_;
}

int CheckedOutput::sync() {
  if (failed_) return -1;
  if (converter_ && !Put(converter_->Finish())) return -1;
  errno = 0;
  if (std::fflush(file_) != 0 || std::ferror(file_)) Fail(errno);
  return failed_ ? -1 : 0;
}

std::string CheckedOutput::Finish() {
  sync();
  if (!failed_) return {};
  return error_ != 0 ? std::strerror(error_) : Tr("not every byte was written");
}

int CheckedOutput::Checked(int status, std::ostream& err) {
  const std::string reason = Finish();
  if (reason.empty()) return status;
  err << "weftplan: " << Format(Tr("cannot write the output: %s"), reason.c_str()) << '\n';
  return 2;
}

}  // namespace weft
