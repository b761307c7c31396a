#pragma once
// kugelwerk-cli analyse / holes: the row-set analysis of a row text or a ticket file.
#include <ostream>
#include <string>
#include <vector>

namespace kw {

extern const char* const kAnalyseHelp;

// args[0] is "analyse" or "holes"; returns the exit code.
int AnalyseCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace kw
