#pragma once
// Runs the command line front end in the test process and keeps what it printed.
#include <filesystem>
#include <fstream>
#include <random>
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

// A fresh folder under the temporary directory, removed with everything in it at the end.
class CliFolder {
 public:
  CliFolder() {
    static std::mt19937_64 rng{std::random_device{}()};
    path_ = std::filesystem::temp_directory_path() / ("kwcli-" + std::to_string(rng()));
    std::filesystem::create_directories(path_);
  }
  ~CliFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  CliFolder(const CliFolder&) = delete;
  CliFolder& operator=(const CliFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::string str() const { return path_.string(); }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
  std::filesystem::path Write(const std::string& name, const std::string& text) const {
    std::ofstream(path_ / name, std::ios::binary) << text;
    return path_ / name;
  }

 private:
  std::filesystem::path path_;
};
