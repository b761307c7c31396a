#pragma once
// Runs the command line front end in the test process and keeps what it printed.
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "Cli.h"

struct CliRun {
  int code;
  std::string out, err;
};

inline CliRun Cli(const std::vector<std::string>& args,
                  const std::filesystem::path& program = "/nowhere/bin/kugelwerk-cli") {
  std::ostringstream out, err;
  const int code = kw::RunCli(args, out, err, program);
  return {code, out.str(), err.str()};
}
