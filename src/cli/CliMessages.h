#pragma once
// How every command of kugelwerk-cli says why it stops.
#include <ostream>
#include <string>

namespace kw {

// A wrong call: the reason and where the calls are explained; exit code 2.
inline int Fail(std::ostream& err, const std::string& message) {
  err << "kugelwerk-cli: " << message << "\n(kugelwerk-cli --help zeigt die Aufrufe.)\n";
  return 2;
}

// Data that cannot be used (a folder, a file, a refused download); exit code 1.
inline int FailData(std::ostream& err, const std::string& message) {
  err << "kugelwerk-cli: " << message << "\n";
  return 1;
}

}  // namespace kw
