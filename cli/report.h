// SPDX-FileCopyrightText: 2026 The weftdensity developers
// SPDX-License-Identifier: MIT

#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace weft {

enum class OutputFormat { Table, Csv, Json };

// Rows of one result, written as an aligned table for a terminal, as RFC 4180 CSV with a
// header row, or as JSON with full-precision numbers.
class Report {
 public:
  struct Cell {
    std::string text;  // as shown in the table and CSV
    std::string json;  // a JSON literal: number, string or null
  };

  static Cell Number(double value, std::string text);
  static Cell Integer(long long value);
  static Cell Text(const std::string& text);
  static Cell Missing();  // an empty field, null in JSON

  explicit Report(std::string rowsKey);

  void AddColumn(std::string key, std::string label);
  void AddRow(std::vector<Cell> cells);
  // Lines after the table; the table format alone shows them.
  void AddNote(std::string line);
  // Top-level values beside the rows; the JSON format alone shows them.
  void AddField(std::string key, std::string jsonLiteral);

  void Write(std::ostream& out, OutputFormat format) const;

  static std::string JsonString(const std::string& text);

 private:
  void WriteTable(std::ostream& out) const;
  void WriteCsv(std::ostream& out) const;
  void WriteJson(std::ostream& out) const;

  std::string rowsKey_;
  std::vector<std::string> keys_;
  std::vector<std::string> labels_;
  std::vector<std::vector<Cell>> rows_;
  std::vector<std::string> notes_;
  std::vector<std::pair<std::string, std::string>> fields_;
};

}  // namespace weft
