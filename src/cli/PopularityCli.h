#pragma once
// kugelwerk-cli popularity: the quota forecast of rows from the stored quota history.
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "data/DrawHistory.h"

namespace kw {

extern const char* const kPopularityHelp;

// Loads a day's draws as the other commands do (data folder given or the program's own); returns
// 0 or the exit code, having written the message.
using LoadDayDrawsFn = std::function<int(const std::optional<std::string>& data, bool saturday,
                                         std::filesystem::path& dataDir, DrawTable& draws)>;

// args[0] is "popularity". Exit 0; 1 when the data folder is unusable or holds too few quotas;
// 2 for a wrong call or a bad row file.
int PopularityCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                      const LoadDayDrawsFn& loadDraws);

}  // namespace kw
