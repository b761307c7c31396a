#pragma once
// kugelwerk-cli import: the rows of a CSV/text, spreadsheet or ".rei" file, checked.
#include <ostream>
#include <string>
#include <vector>

namespace kw {

extern const char* const kImportHelp;

// args[0] is "import". Valid rows go to out, invalid ones with their row number to err.
int ImportCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace kw
