#pragma once
// Where a save goes when the user typed a name without the extension.
#include <filesystem>
#include <string>

namespace kw {

struct SaveTarget {
  std::filesystem::path file;
  // Not empty: the extension was added here, so the file dialog never asked about this file,
  // and it exists. Ask this before replacing it.
  std::string question;
};

// The chosen name with ".kgl" when it has no extension of its own.
SaveTarget TicketSaveTarget(const std::filesystem::path& chosen);

std::string OverwriteQuestion(const std::filesystem::path& file);

}  // namespace kw
