#pragma once
#include <string>

namespace kw {

// The program information: version, where the data comes from, and the attributions its
// licences require.
std::string AboutText(const std::string& versionText);

}  // namespace kw
