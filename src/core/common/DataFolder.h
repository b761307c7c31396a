#pragma once
// The per-user data folder: private, and used by one running copy at a time.
#include <filesystem>
#include <string>

namespace kw {

// Creates folder and any missing parents with mode 0700 (an existing folder keeps its mode);
// empty on success, else FolderNotCreatedMessage.
std::string CreatePrivateFolder(const std::filesystem::path& folder);

// The lock file in the data folder that the running copy holds.
inline constexpr const char* kLockFileName = "kugelwerk.lock";

// What a second start says when it cannot bring the running copy's window forward.
std::string AlreadyRunningMessage(const std::filesystem::path& dataFolder);

}  // namespace kw
