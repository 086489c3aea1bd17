// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#include "cli/report.h"

#include <algorithm>
#include <cstdio>

#include "planner/number_text.h"

namespace weft {

Report::Cell Report::Number(double value, std::string text) {
  return {std::move(text), FormatExact(value)};
}

Report::Cell Report::Integer(long long value) {
  return {std::to_string(value), std::to_string(value)};
}

Report::Cell Report::Text(const std::string& text) { return {text, JsonString(text)}; }

Report::Cell Report::Missing() { return {"", "null"}; }

Report::Report(std::string rowsKey) : rowsKey_(std::move(rowsKey)) {}

void Report::AddColumn(std::string key, std::string label) {
  keys_.push_back(std::move(key));
  labels_.push_back(std::move(label));
}

void Report::AddRow(std::vector<Cell> cells) { rows_.push_back(std::move(cells)); }

void Report::AddNote(std::string line) { notes_.push_back(std::move(line)); }

void Report::AddField(std::string key, std::string jsonLiteral) {
  fields_.emplace_back(std::move(key), std::move(jsonLiteral));
}

void Report::Write(std::ostream& out, OutputFormat format) const {
  switch (format) {
    case OutputFormat::Table:
      return WriteTable(out);
    case OutputFormat::Csv:
      return WriteCsv(out);
    case OutputFormat::Json:
      return WriteJson(out);
  }
}

void Report::WriteTable(std::ostream& out) const {
  std::vector<std::size_t> widths;
  for (const std::string& label : labels_) widths.push_back(label.size());
  for (const auto& row : rows_) {
    for (std::size_t c = 0; c < row.size(); ++c)
      widths[c] = std::max(widths[c], row[c].text.size());
  }
  // Every column is numeric or short: right-aligned, two blanks apart.
  const auto line = [&](auto cellText) {
    std::string text;
    for (std::size_t c = 0; c < widths.size(); ++c) {
      const std::string cell = cellText(c);
      if (c > 0) text += "  ";
      text += std::string(widths[c] - cell.size(), ' ') + cell;
    }
    out << text << '\n';
  };
  line([&](std::size_t c) { return labels_[c]; });
  for (const auto& row : rows_) line([&](std::size_t c) { return row[c].text; });
  for (const std::string& note : notes_) out << note << '\n';
}

namespace {

std::string CsvField(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

}  // namespace

void Report::WriteCsv(std::ostream& out) const {
  const auto line = [&out](const std::vector<std::string>& fields) {
    for (std::size_t i = 0; i < fields.size(); ++i) out << (i ? "," : "") << CsvField(fields[i]);
    out << "\r\n";
  };
  line(keys_);
  for (const auto& row : rows_) {
    std::vector<std::string> fields;
    for (const Cell& cell : row) fields.push_back(cell.text);
    line(fields);
  }
}

void Report::WriteJson(std::ostream& out) const {
  out << "{\n  " << JsonString(rowsKey_) << ": [";
  for (std::size_t r = 0; r < rows_.size(); ++r) {
    out << (r ? ",\n    {" : "\n    {");
    for (std::size_t c = 0; c < keys_.size(); ++c) {
      out << (c ? ", " : "") << JsonString(keys_[c]) << ": " << rows_[r][c].json;
    }
    out << '}';
  }
  out << (rows_.empty() ? "]" : "\n  ]");
  for (const auto& [key, value] : fields_) out << ",\n  " << JsonString(key) << ": " << value;
  out << "\n}\n";
}

std::string Report::JsonString(const std::string& text) {
  std::string quoted = "\"";
  for (unsigned char c : text) {
    switch (c) {
      case '"':
        quoted += "\\\"";
        break;
      case '\\':
        quoted += "\\\\";
        break;
      case '\n':
        quoted += "\\n";
        break;
      default:
        if (c < 0x20) {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
          quoted += escaped;
        } else {
          quoted += static_cast<char>(c);
        }
    }
  }
  return quoted + '"';
}

}  // namespace weft
