#pragma once
// kugelwerk-cli slips and online: the slip printing's marks and the online play hand-off.
#include <ostream>
#include <string>
#include <vector>

namespace kw {

extern const char* const kSlipsHelp;
extern const char* const kOnlineHelp;

// args[0] is the command name; returns the exit code (2 for wrong arguments).
int SlipsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int OnlineCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace kw
