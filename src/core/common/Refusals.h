#pragma once
// The refusals of a command that finds nothing to work on, shared by every window and the CLI.

namespace kw {

inline constexpr const char* kNothingToEvaluate = "Es gibt nichts auszuwerten.\n\nIch breche ab.";
inline constexpr const char* kNothingToAnalyse = "Es gibt nichts zu analysieren.\n\nIch breche ab.";
inline constexpr const char* kNothingToPrint = "Es gibt nichts zu drucken.\n\nIch breche ab.";
inline constexpr const char* kNothingToExport = "Es gibt nichts zu exportieren.\n\nIch breche ab.";
inline constexpr const char* kNothingToSave = "Es gibt nichts zu speichern.\n\nIch breche ab.";
inline constexpr const char* kNothingToPlayOnline = "Es gibt nichts online zu spielen.\n\nIch breche ab.";

}  // namespace kw
