// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#pragma once

#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace weft {

enum class OutputFormat { Table, Csv, Json };

// One value of a report, typed, so that each format writes it its own way: a number shows
// with its decimals in the table and CSV and in full precision in JSON.
class Cell {
 public:
  struct Field;

  static Cell Number(double value, int decimals);
  // As few decimals as read back as the same double, in every format.
  static Cell Exact(double value);
  static Cell Whole(long long value);
  // `shown` replaces the text in the table, which is for people; CSV and JSON keep `text`.
  static Cell Text(std::string text, std::string shown = {});
  static Cell None();                             // an empty field, null in JSON
  static Cell Object(std::vector<Field> fields);  // JSON alone shows it

  struct NumberValue {
    double value;
    std::optional<int> decimals;  // none: the shortest round trip
  };
  struct TextValue {
    std::string text;
    std::string shown;
  };
  using Value = std::variant<std::monostate, NumberValue, long long, TextValue, std::vector<Field>>;

  const Value& value() const { return value_; }

 private:
  explicit Cell(Value value) : value_(std::move(value)) {}
  Value value_;
};

struct Cell::Field {
  std::string key;
  Cell value;
};

struct Column {
  std::string key;             // CSV header and JSON key, for scripts: never translated
  std::string label;           // the table's header, for people
  bool signedInTable = false;  // the table writes '+' before positive differences
};

// A number that is not finite has no place in any format: the report refuses to write it.
class NotFiniteError : public std::runtime_error {
 public:
  NotFiniteError() : std::runtime_error("a result is not a finite number") {}
};

// Rows of one result under columns defined once, written as an aligned table for a
// terminal, as RFC 4180 CSV with a header row, or as JSON with full-precision numbers.
class Report {
 public:
  Report(std::string rowsKey, std::vector<Column> columns);

  void AddRow(std::vector<Cell> cells);
  // Lines after the table; the table format alone shows them.
  void AddNote(std::string line);
  // Top-level values beside the rows; the JSON format alone shows them.
  void AddField(std::string key, Cell value);

  void Write(std::ostream& out, OutputFormat format) const;

 private:
  void WriteTable(std::ostream& out) const;
  void WriteCsv(std::ostream& out) const;
  void WriteJson(std::ostream& out) const;

  std::string rowsKey_;
  std::vector<Column> columns_;
  std::vector<std::vector<Cell>> rows_;
  std::vector<std::string> notes_;
  std::vector<Cell::Field> fields_;
};

}  // namespace weft
