#pragma once
// The syndicates ("Tippgemeinschaften") and their members, kept as "Tippgemeinschaften.csv" in the
// data folder: UTF-8, ";" separated, one record a line, so a spreadsheet can read and write it.
//   TG;<nr>;<name>;<shares>;<price per share and draw, euros>;<commission in percent>
//   M;<nr of its syndicate>;<member name>;<member shares>
// Numbers 1–9999, names 1–40 characters, shares 1–1000, commission 0–100; amounts take a decimal
// comma (a dot is accepted too) and at most two decimals. Empty lines are skipped, fields may be
// quoted as spreadsheets do, and a line may carry empty fields beyond its last one.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kw {

inline constexpr const char* kSyndicateFile = "Tippgemeinschaften.csv";
inline constexpr int kMaxSyndicateNumber = 9999;
inline constexpr int kMaxSyndicateNameLength = 40;
inline constexpr int kMaxSyndicateShares = 1000;

// One syndicate.
struct TTippG {
  int nr = 0;
  std::string name;
  int shares = 1;
  std::int64_t priceCents = 0;    // per share and draw
  int commissionHundredths = 0;   // of a percent: 250 = 2,5 %
  bool operator==(const TTippG&) const = default;
};

// One member of a syndicate.
struct TMitspieler {
  int syndicate = 0;
  std::string name;
  int shares = 1;
  bool operator==(const TMitspieler&) const = default;
};

struct SyndicateTable {
  std::vector<TTippG> syndicates;    // in file order
  std::vector<TMitspieler> members;  // in file order

  const TTippG* Find(int nr) const;
  std::vector<TMitspieler> MembersOf(int nr) const;
  // Shares of the syndicate not given to a member; they stay with the syndicate.
  int UnassignedShares(int nr) const;
  bool operator==(const SyndicateTable&) const = default;
};

struct SyndicateTableRead {
  SyndicateTable table;
  std::string error;  // German message naming the line; the table is empty then
};

// The whole text or nothing: the first bad line refuses the file.
SyndicateTableRead ParseSyndicateTable(std::string_view text);
// The rules a table must keep (also after an edit in the window); empty = fine.
std::string CheckSyndicateTable(const SyndicateTable& table);
// The file's text, syndicates in table order, each followed by its members.
std::string SyndicateTableText(const SyndicateTable& table);

// A missing file is an empty table (found = false); anything unreadable is refused with a
// German message and leaves the file as it is.
struct SyndicateFileRead {
  SyndicateTable table;
  bool found = false;
  std::string error;
};
SyndicateFileRead LoadSyndicateFile(const std::filesystem::path& file);
// Written atomically; returns a German message on failure.
std::string SaveSyndicateFile(const std::filesystem::path& file, const SyndicateTable& table);

// Amount texts as the file holds them: "2,50", commission "2,5" or "0".
std::string EuroFieldText(std::int64_t cents);
std::string PercentFieldText(int hundredths);
// And back, as typed in the window or the file: hundredths, nullopt when it is no such amount.
std::optional<std::int64_t> ParseEuroField(const std::string& text);
std::optional<int> ParsePercentField(const std::string& text);

// The smallest number no syndicate has yet (0 when all are taken).
int FreeSyndicateNumber(const SyndicateTable& table);

// The window's questions and refusals.
std::string DeleteSyndicateQuestion(const TTippG& syndicate, int members, int ticketsUsingIt);
std::string UnsavedSyndicatesQuestion();
std::string ReplaceSyndicatesQuestion(const std::string& file);
std::string SyndicateFileRefusedMessage(const std::filesystem::path& file);
std::string BadEuroFieldMessage(const std::string& text);
std::string BadPercentFieldMessage(const std::string& text);
std::string BadMemberSharesMessage(const std::string& text);

}  // namespace kw
