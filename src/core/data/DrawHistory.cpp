#include "data/DrawHistory.h"

#include <cmath>
#include <system_error>

namespace kw {

namespace fs = std::filesystem;

const char* const kMissingWednesdayFileQuestion =
    "Ich kann die Datei mit den Mittwochs-Gewinnzahlen nicht finden.\n\n"
    "Soll die Datei mit den Zahlen heruntergeladen werden?";
const char* const kFutureDrawWarning =
    "Bitte teilen Sie mir die Ihnen bekannten, künftigen Gewinnzahlen per E-Mail mit.\n\nWäre eine nette Geste.";
const char* const kIncompleteRowError = "Es können nur komplette Gewinnreihen gespeichert werden.\n\nIch breche ab.";
const char* const kNoNewerDrawsQuestion =
    "Es sind keine aktuellen Daten verfügbar.\n\nSollen die Zahlen gleichwohl eingelesen werden?";
const char* const kInvalidDownloadError =
    "Die heruntergeladene Datei enthält keine gültigen Ausspielungen.\n\nIch breche ab.";

std::string MissingSaturdayFileQuestion(const std::string& fileName) {
  return "Ich kann die Datei " + fileName + " nicht finden.\n\nSoll die Datei heruntergeladen werden?";
}

namespace {

long long FileSizeOrMinusOne(const fs::path& p) {
  std::error_code ec;
  const auto size = fs::file_size(p, ec);
  return ec ? -1 : static_cast<long long>(size);
}

bool Exists(const fs::path& p) {
  std::error_code ec;
  return fs::is_regular_file(p, ec);
}

bool SameDay(DateValue a, DateValue b) {
  return std::isfinite(a) && std::isfinite(b) && std::floor(a) == std::floor(b);
}

}  // namespace

DrawTable LoadSaturdayDraws(const fs::path& dataDir, const ObtainMissingFile& obtain) {
  const std::string names[2] = {kSaturdayBaseFile, kSaturdayNewFile};
  bool use[2];
  for (int i = 0; i < 2; ++i) {
    use[i] = Exists(dataDir / names[i]);
    if (!use[i] && obtain) use[i] = obtain(names[i], MissingSaturdayFileQuestion(names[i])) && Exists(dataDir / names[i]);
  }
  DrawTable table;
  const long long total = FileSizeOrMinusOne(dataDir / names[0]) + FileSizeOrMinusOne(dataDir / names[1]);
  if (total > 0) table.reserve(static_cast<std::size_t>(std::llround(total / 30.0)));
  for (int i = 0; i < 2; ++i) {
    if (!use[i]) continue;
    auto part = ReadDrawFile(dataDir / names[i]);
    table.insert(table.end(), part.begin(), part.end());
  }
  table.shrink_to_fit();
  return table;
}

void RepairWednesdayDraws(DrawTable& table) {
  for (std::size_t i = 1; i < table.size(); ++i) {
    if (table[i].Nr <= 0) table[i].Nr = table[i - 1].Nr + 1;
    // NaN counts as missing too.
    if (!(table[i].datum > 0)) table[i].datum = table[i - 1].datum + 7;
  }
}

DrawTable LoadWednesdayDraws(const fs::path& dataDir, const ObtainMissingFile& obtain) {
  const fs::path file = dataDir / kWednesdayFile;
  if (!Exists(file) && obtain) obtain(kWednesdayFile, kMissingWednesdayFileQuestion);
  if (!Exists(file)) return {};
  DrawTable table = ReadDrawFile(file);
  RepairWednesdayDraws(table);
  return table;
}

std::string SeedMissingFiles(const fs::path& shippedDir, const fs::path& dataDir,
                             const std::vector<std::string>& names) {
  for (const auto& name : names) {
    if (Exists(dataDir / name) || !Exists(shippedDir / name)) continue;
    auto bytes = ReadWholeFile(shippedDir / name);
    if (!bytes) continue;
    if (auto error = WriteFileAtomically(dataDir / name, *bytes); !error.empty()) return error;
  }
  return {};
}

int FindDrawPosition(const DrawTable& table, DateValue date) {
  for (std::size_t i = 0; i < table.size(); ++i)
    if (SameDay(table[i].datum, date)) return static_cast<int>(i) + 1;
  return 0;
}

int SaturdayBaseCount(const DrawTable& table) {
  if (table.size() >= kSaturdayBaseRecords && SameDay(table[kSaturdayBaseRecords - 1].datum, kLastBaseDrawDate))
    return kSaturdayBaseRecords;
  return FindDrawPosition(table, kLastBaseDrawDate);
}

int DrawEntryCount(const TGewZahlen& record, bool panelSuperzahlSelected) {
  int count = 0;
  for (auto n : record.GZ)
    if (n >= 1 && n <= 49) ++count;
  if ((record.ZZ >= 1 && record.ZZ <= 49) || record.datum + 7 >= kPlanChangeDate) ++count;
  if (record.SZ < 10 || panelSuperzahlSelected) ++count;
  return count;
}

std::string DrawItemText(int index, DateValue date) { return std::to_string(index + 1) + ": " + DateText(date); }

std::optional<DateValue> DateOfItem(const std::string& itemText) {
  if (itemText.size() < 10) return std::nullopt;
  return ParseDateText(itemText.substr(itemText.size() - 10));
}

AddDrawPlan PlanAddDraw(const DrawTable& table, int listCount, bool panelSuperzahlSelected, DateValue now) {
  AddDrawPlan plan;
  const int k = listCount - 1;
  const int size = static_cast<int>(table.size());
  const bool pending = listCount > size;
  // Without a stored draw there is no date to continue from.
  if (k < 0 || size == 0 || (pending && k - 1 >= size) || (!pending && k >= size)) {
    plan.error = "Es gibt noch keine gespeicherte Ausspielung, an die ich anschließen kann.\n\nIch breche erst einmal ab.";
    plan.errorSelectIndex = k;
    return plan;
  }
  const DateValue d = pending ? table[static_cast<std::size_t>(k - 1)].datum + 7 : table[static_cast<std::size_t>(k)].datum;
  plan.futureWarning = now < d + 7;
  const bool complete = !pending && DrawEntryCount(table[static_cast<std::size_t>(k)], panelSuperzahlSelected) == 8;
  if (!complete) {
    plan.error = "Bitte komplettieren Sie die Angaben für die Ausspielung vom " + DateText(d) +
                 ".\n\nIch breche erst einmal ab.";
    plan.errorSelectIndex = k;
    return plan;
  }
  plan.newItemIndex = k + 1;
  plan.newItemText = DrawItemText(k + 1, d + 7);
  return plan;
}

SaveDrawResult SaveDrawByHand(DrawTable& table, bool isSaturday, int selectedIndex, const std::string& selectedItemText,
                              const PanelDraw& panel, const fs::path& dataDir, DateValue now) {
  SaveDrawResult result;
  const auto numbers = SortedNumbers(panel.numbers, 6);
  if (numbers.size() < 6) {
    result.error = kIncompleteRowError;
    return result;
  }
  const auto date = DateOfItem(selectedItemText);
  if (selectedIndex < 0 || !date) {
    result.error = "Bitte wählen Sie zuerst die Ausspielung, deren Zahlen gespeichert werden sollen.\n\nIch breche ab.";
    return result;
  }
  DrawTable next = table;
  if (static_cast<int>(next.size()) < selectedIndex + 1) next.resize(static_cast<std::size_t>(selectedIndex) + 1);
  TGewZahlen& r = next[static_cast<std::size_t>(selectedIndex)];
  r.Nr = selectedIndex + 1;
  r.datum = *date;
  for (int i = 0; i < 6; ++i) r.GZ[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(numbers[static_cast<std::size_t>(i)]);
  r.ZZ = (panel.zusatzzahl >= 1 && panel.zusatzzahl <= 49) ? static_cast<std::uint8_t>(panel.zusatzzahl) : kNotGiven;
  r.SZ = (panel.superzahl >= 0 && panel.superzahl <= 9) ? static_cast<std::uint8_t>(panel.superzahl) : kNotGiven;
  r.spiel77 = panel.spiel77.substr(0, 7);
  r.super6 = panel.super6.substr(0, 6);

  const Bytes content = isSaturday ? EncodeDraws(next, static_cast<std::size_t>(SaturdayBaseCount(next)))
                                   : EncodeDraws(next);
  const fs::path file = dataDir / (isSaturday ? kSaturdayNewFile : kWednesdayFile);
  if (auto error = WriteFileAtomically(file, content); !error.empty()) {
    result.error = error;
    return result;
  }
  table = std::move(next);
  result.addNext = now - 7 >= table.back().datum;
  return result;
}

namespace {

// A file that is not a draw file at all (an error page, a truncated body) must not reach the history.
bool LooksLikeDraws(const DrawTable& draws) {
  if (draws.empty()) return false;
  const DateValue first = DateFromYmd(1955, 1, 1), last = DateFromYmd(2200, 1, 1);
  for (const auto& d : draws) {
    if (!(d.datum >= first && d.datum < last)) return false;
    for (auto n : d.GZ)
      if (n > kNotGiven) return false;
  }
  return true;
}

}  // namespace

MergeOutcome MergeDownloadedDraws(DrawTable& table, int lastIndex, const fs::path& downloaded, bool isSaturday,
                                  const fs::path& dataDir, const std::function<bool(const std::string&)>& confirm) {
  MergeOutcome outcome;
  const auto bytes = ReadWholeFile(downloaded);
  const DrawTable incoming = bytes ? DecodeDraws(*bytes) : DrawTable{};
  if (!LooksLikeDraws(incoming)) {
    outcome.error = kInvalidDownloadError;
    return outcome;
  }
  const DateValue ours =
      (lastIndex <= 0 || lastIndex >= static_cast<int>(table.size())) ? 0 : table[static_cast<std::size_t>(lastIndex)].datum;
  if (!(ours < incoming.back().datum) && !(confirm && confirm(kNoNewerDrawsQuestion))) return outcome;

  const fs::path file = dataDir / (isSaturday ? kSaturdayNewFile : kWednesdayFile);
  // The local file is overwritten from its start and never shortened.
  Bytes content = EncodeDraws(incoming);
  if (auto old = ReadWholeFile(file); old && old->size() > content.size())
    content.insert(content.end(), old->begin() + static_cast<std::ptrdiff_t>(content.size()), old->end());
  if (auto error = WriteFileAtomically(file, content); !error.empty()) {
    outcome.error = error;
    return outcome;
  }
  if (isSaturday) {
    const std::size_t s = static_cast<std::size_t>(SaturdayBaseCount(table));
    if (table.size() < s + incoming.size()) table.resize(s + incoming.size());
    for (std::size_t j = 0; j < incoming.size(); ++j) table[s + j] = incoming[j];
  } else {
    table = incoming;
  }
  outcome.merged = true;
  return outcome;
}

}  // namespace kw
