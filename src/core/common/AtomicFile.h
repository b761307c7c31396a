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

// Returns an empty string on success, otherwise a German message for the user. A new file is
// created 0600; a replaced one keeps its mode. Afterwards the folder's stale temporary files go
// (RemoveStaleTemporaryFiles).
std::string WriteFileAtomically(const std::filesystem::path& target, const Bytes& content);

// A save cut off by a crash or a power loss leaves its temporary file beside the target. Removes
// those in folder that are older than minimumAge (a younger one may belong to a save still running
// in another instance); returns how many were removed.
int RemoveStaleTemporaryFiles(const std::filesystem::path& folder,
                              std::filesystem::file_time_type::duration minimumAge = std::chrono::hours(1));

// No file the program reads whole is anywhere near this; a larger one is refused unread.
inline constexpr std::uintmax_t kMaxReadFileBytes = 256u << 20;

// Whole file, or nullopt when it cannot be read: missing, unreadable, a directory or any other
// non-regular file (a pipe is never waited on), or larger than kMaxReadFileBytes.
std::optional<Bytes> ReadWholeFile(const std::filesystem::path& file);

// The German message for a data folder that could not be created.
std::string FolderNotCreatedMessage(const std::filesystem::path& folder);

// The German message for a file that could not be read; it names the reason it finds (a folder
// or another non-regular file under that name, a file too large, or else missing/no permission).
std::string ReadFailedMessage(const std::filesystem::path& file);

// The German message for a file that could not be written (shared by all writers).
std::string WriteFailedMessage(const std::filesystem::path& target, const std::string& reason);

}  // namespace kw
