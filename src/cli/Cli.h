#pragma once
// kugelwerk-cli: the program's engines on the command line.
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace kw {

// args without the program name; returns the exit code. The installed data is looked for
// beside the running executable (/proc/self/exe).
int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// The same with the executable named: its installed data lies in "data" beside it or in
// ../share/kugelwerk.
int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
           const std::filesystem::path& programFile);

// The help of each command group, in the order of "--help": the commands it covers and its text
// (synopsis lines start with "  kugelwerk-cli", the explanation is indented by six blanks).
// The manual pages and the shell completion are generated from it.
struct CliHelpSection {
  std::vector<std::string> commands;
  std::string text;
};
std::vector<CliHelpSection> CliHelpSections();
std::string CliExitCodesHelp();

}  // namespace kw
