#pragma once
// Shared by the build-time converters of the shipped data.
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

// Writes the file atomically; on failure says so on stderr.
inline bool Write(const std::string& path, const kw::Bytes& bytes) {
  if (auto error = kw::WriteFileAtomically(path, bytes); !error.empty()) {
    std::cerr << path << ": cannot write\n";
    return false;
  }
  return true;
}

}  // namespace kwtools
