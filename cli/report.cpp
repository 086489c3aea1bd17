// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#include "cli/report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "cli/terminal_text.h"
#include "planner/number_text.h"

namespace weft {

Cell Cell::Number(double value, int decimals) { return Cell(NumberValue{value, decimals}); }

Cell Cell::Exact(double value) { return Cell(NumberValue{value, std::nullopt}); }

Cell Cell::Whole(long long value) { return Cell(value); }

Cell Cell::Text(std::string text, std::string shown) {
  return Cell(TextValue{std::move(text), std::move(shown)});
}

Cell Cell::None() { return Cell(std::monostate()); }

Cell Cell::Object(std::vector<Field> fields) { return Cell(std::move(fields)); }

Report::Report(std::string rowsKey, std::vector<Column> columns)
    : rowsKey_(std::move(rowsKey)), columns_(std::move(columns)) {}

void Report::AddRow(std::vector<Cell> cells) { rows_.push_back(std::move(cells)); }

void Report::AddNote(std::string line) { notes_.push_back(std::move(line)); }

void Report::AddField(std::string key, Cell value) {
  fields_.push_back({std::move(key), std::move(value)});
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

namespace {

template <class... Ts>
struct Overloaded : Ts... {
  using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

double Finite(double value) {
  if (!std::isfinite(value)) throw NotFiniteError();
  return value;
}

// The text of a cell in the table (`forTable`) or in CSV.
std::string PlainText(const Cell& cell, bool forTable, bool signedInTable) {
  return std::visit(
      Overloaded{
          [](std::monostate) { return std::string(); },
          [&](const Cell::NumberValue& n) {
            if (forTable && signedInTable && n.decimals)
              return FormatSigned(Finite(n.value), *n.decimals);
            return FormatFixed(Finite(n.value), n.decimals);
          },
          [](long long n) { return std::to_string(n); },
          [&](const Cell::TextValue& t) { return forTable && !t.shown.empty() ? t.shown : t.text; },
          [](const std::vector<Cell::Field>&) { return std::string(); },
      },
      cell.value());
}

std::string JsonString(const std::string& text) {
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

std::string JsonText(const Cell& cell);

std::string JsonObject(const std::vector<Cell::Field>& fields) {
  std::string text = "{";
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) text += ", ";
    text += JsonString(fields[i].key) + ": " + JsonText(fields[i].value);
  }
  return text + "}";
}

std::string JsonText(const Cell& cell) {
  return std::visit(Overloaded{
                        [](std::monostate) { return std::string("null"); },
                        [](const Cell::NumberValue& n) { return FormatExact(Finite(n.value)); },
                        [](long long n) { return std::to_string(n); },
                        [](const Cell::TextValue& t) { return JsonString(t.text); },
                        [](const std::vector<Cell::Field>& fields) { return JsonObject(fields); },
                    },
                    cell.value());
}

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

void Report::WriteTable(std::ostream& out) const {
  std::vector<std::vector<std::string>> texts;
  std::vector<std::size_t> widths;
  for (const Column& column : columns_) widths.push_back(DisplayWidth(column.label));
  for (const auto& row : rows_) {
    std::vector<std::string>& line = texts.emplace_back();
    for (std::size_t c = 0; c < columns_.size(); ++c) {
      line.push_back(PlainText(row[c], true, columns_[c].signedInTable));
      widths[c] = std::max(widths[c], DisplayWidth(line.back()));
    }
  }
  // Every column is numeric or short: right-aligned, two blanks apart.
  const auto write = [&](auto cellText) {
    std::string text;
    for (std::size_t c = 0; c < widths.size(); ++c) {
      const std::string& cell = cellText(c);
      if (c > 0) text += "  ";
      text.append(widths[c] - DisplayWidth(cell), ' ');
      text += cell;
    }
    out << text << '\n';
  };
  write([&](std::size_t c) -> const std::string& { return columns_[c].label; });
  for (const auto& line : texts)
    write([&](std::size_t c) -> const std::string& { return line[c]; });
  for (const std::string& note : notes_) out << note << '\n';
}

void Report::WriteCsv(std::ostream& out) const {
  for (std::size_t c = 0; c < columns_.size(); ++c)
    out << (c ? "," : "") << CsvField(columns_[c].key);
  out << "\r\n";
  for (const auto& row : rows_) {
    for (std::size_t c = 0; c < columns_.size(); ++c) {
      out << (c ? "," : "") << CsvField(PlainText(row[c], false, false));
    }
    out << "\r\n";
  }
}

void Report::WriteJson(std::ostream& out) const {
  std::string text = "{\n  " + JsonString(rowsKey_) + ": [";
  for (std::size_t r = 0; r < rows_.size(); ++r) {
    text += r ? ",\n    {" : "\n    {";
    for (std::size_t c = 0; c < columns_.size(); ++c) {
      if (c > 0) text += ", ";
      text += JsonString(columns_[c].key) + ": " + JsonText(rows_[r][c]);
    }
    text += '}';
  }
  text += rows_.empty() ? "]" : "\n  ]";
  for (const Cell::Field& field : fields_) {
    text += ",\n  " + JsonString(field.key) + ": " + JsonText(field.value);
  }
  out << text << "\n}\n";
}

}  // namespace weft
