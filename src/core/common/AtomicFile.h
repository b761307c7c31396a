#pragma once
// Files are replaced whole: written to a temporary file beside the target, then renamed.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kw {

using Bytes = std::vector<std::uint8_t>;

// Returns an empty string on success, otherwise a German message for the user.
std::string WriteFileAtomically(const std::filesystem::path& target, const Bytes& content);

// A save cut off by a crash or a power loss leaves its temporary file beside the target. Removes
// those in folder that are older than minimumAge (a younger one may belong to a save still running
// in another instance); returns how many were removed.
int RemoveStaleTemporaryFiles(const std::filesystem::path& folder,
                              std::filesystem::file_time_type::duration minimumAge = std::chrono::hours(1));

// Whole file, or nullopt when it cannot be read.
std::optional<Bytes> ReadWholeFile(const std::filesystem::path& file);

// The German message for a data folder that could not be created.
std::string FolderNotCreatedMessage(const std::filesystem::path& folder);

// The German message for a file that could not be read.
std::string ReadFailedMessage(const std::filesystem::path& file);

// The German message for a file that could not be written (shared by all writers).
std::string WriteFailedMessage(const std::filesystem::path& target, const std::string& reason);

}  // namespace kw
