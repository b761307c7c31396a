#pragma once
// kugelwerk-cli update and gaps: the online update without a window, the official results
// file, and the draw days missing from the history.
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace kw {

// The help of both commands, for the full help.
std::string UpdateCliHelp();

// args[0] is "update" or "gaps". Exit 0 on success (also when nothing newer came), 1 when a
// download failed or was refused or the data folder is unusable, 2 for bad arguments.
int RunUpdateCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                 const std::filesystem::path& programFile);

}  // namespace kw
