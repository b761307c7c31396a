#pragma once
// Renders planned slips into a PDF file, one page per slip, through the program's slip printer.
#include <filesystem>
#include <string>
#include <vector>

#include "printing/SlipLayout.h"

namespace kw {

// Empty on success, else a German message. Builds without the windows cannot write PDF files.
std::string WriteSlipsPdf(const std::vector<SlipPrint>& slips, const std::filesystem::path& file);

}  // namespace kw
