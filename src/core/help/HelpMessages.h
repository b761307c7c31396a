#pragma once
// Texts of the help window.
#include <filesystem>
#include <string>

namespace kw {

// The help collection is missing or unreadable (an incomplete installation).
std::string HelpMissingMessage(const std::filesystem::path& collection);

// The help collection has no page for a topic number the program asked for.
std::string HelpTopicMissingMessage(int topic);

}  // namespace kw
