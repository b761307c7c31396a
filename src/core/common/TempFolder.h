#pragma once
// A private temporary folder per run: downloads, staged files and the click sound never lie
// under fixed names in the shared temporary folder, where another user's file could block them.
#include <filesystem>
#include <string>

namespace kw {

class PrivateTempFolder {
 public:
  // Creates base/"kugelwerk-<pid>-XXXXXX" with mode 0700; Path() is empty when that failed.
  explicit PrivateTempFolder(const std::filesystem::path& base);
  // Removes the folder with everything in it.
  ~PrivateTempFolder();
  PrivateTempFolder(const PrivateTempFolder&) = delete;
  PrivateTempFolder& operator=(const PrivateTempFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// A run that was killed leaves its folder behind. Removes the folders in base named as above that
// belong to this user and whose process no longer runs; returns how many were removed.
int RemoveAbandonedTempFolders(const std::filesystem::path& base);

// "Ich kann keinen temporären Ordner anlegen …" for the start and the command line.
std::string TempFolderFailedMessage(const std::filesystem::path& base);

}  // namespace kw
