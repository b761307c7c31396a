#pragma once
// kugelwerk-cli: the program's engines on the command line.
#include <ostream>
#include <string>
#include <vector>

namespace kw {

// args without the program name; returns the exit code.
int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace kw
