#pragma once
// Shared by the build-time converters of the shipped data.
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "common/AtomicFile.h"

namespace kwtools {

// Fields of one CSV line; a trailing comma gives a last empty field.
inline std::vector<std::string> SplitCsv(const std::string& line) {
  std::vector<std::string> out;
  std::string field;
  std::istringstream in(line);
  while (std::getline(in, field, ',')) out.push_back(field);
  if (!line.empty() && line.back() == ',') out.emplace_back();
  return out;
}

// Calls row(fields) for every non-empty line after the header; a row that returns false is
// reported with its line number and ends the reading.
inline bool ForEachCsvRow(const std::string& path, const std::function<bool(const std::vector<std::string>&)>& row) {
  std::ifstream in(path);
  if (!in) {
    std::cerr << "cannot open " << path << "\n";
    return false;
  }
  std::string line;
  std::getline(in, line);  // header
  int lineNo = 1;
  while (std::getline(in, line)) {
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    if (!row(SplitCsv(line))) {
      std::cerr << path << ":" << lineNo << ": bad row\n";
      return false;
    }
  }
  return true;
}

// Writes the file atomically; on failure says so on stderr.
inline bool Write(const std::string& path, const kw::Bytes& bytes) {
  if (auto error = kw::WriteFileAtomically(path, bytes); !error.empty()) {
    std::cerr << path << ": cannot write\n";
    return false;
  }
  return true;
}

}  // namespace kwtools
