// Converts the published draw history (CSV) into the binary draw files the program ships.
// Usage: kw_drawconv <saturday.csv> <wednesday.csv> <output folder>
#include <algorithm>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "../common/ConvertSupport.h"
#include "common/AtomicFile.h"
#include "data/DrawHistory.h"
#include "data/DrawRecord.h"

namespace {

using kwtools::Write;

// Only plain decimal digits pass, so empty fields, signs and spaces fail before std::stoi; the
// value must then lie in [lo, hi] inclusive, e.g. "07" with 1..49 yields 7 and "50" fails.
bool ParseByte(const std::string& s, int lo, int hi, std::uint8_t& out) {
  if (s.empty() || s.find_first_not_of("0123456789") != std::string::npos) return false;
  const int v = std::stoi(s);
  if (v < lo || v > hi) return false;
  out = static_cast<std::uint8_t>(v);
  return true;
}

bool ReadCsv(const std::string& path, kw::DrawTable& table) {
  return kwtools::ForEachCsvRow(path, [&table](const std::vector<std::string>& f) {
    kw::TGewZahlen d;
    // A row needs exactly 11 fields; with any other count the date stays empty, ok is false, and
    // the short-circuits keep every later field from being read.
    const auto date = f.size() == 11 ? kw::ParseIsoDate(f[0]) : std::nullopt;
    bool ok = date.has_value();
    for (int i = 0; ok && i < 6; ++i) ok = ParseByte(f[1 + i], 1, 49, d.GZ[i]);
    // An empty field is accepted here and leaves the member as d was constructed.
    if (ok && !f[7].empty()) ok = ParseByte(f[7], 1, 49, d.ZZ);
    if (ok && !f[8].empty()) ok = ParseByte(f[8], 0, 9, d.SZ);
    if (!ok || f[9].size() > 7 || f[10].size() > 6) return false;
    // Sorting runs after validation, so the stored numbers are ascending whatever the CSV order.
    std::sort(d.GZ.begin(), d.GZ.end());
    d.datum = *date;
    d.spiel77 = f[9];
    d.super6 = f[10];
    // Nr is the 1-based position in file order: the first accepted row gets 1.
    d.Nr = static_cast<std::int32_t>(table.size()) + 1;
    table.push_back(d);
    return true;
  });
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: kw_drawconv <saturday.csv> <wednesday.csv> <output folder>\n";
    return 2;
  }
  kw::DrawTable saturday, wednesday;
  if (!ReadCsv(argv[1], saturday) || !ReadCsv(argv[2], wednesday)) return 1;
  const int base = kw::FindDrawPosition(saturday, kw::kLastBaseDrawDate);
  // The split below relies on the position of kLastBaseDrawDate being exactly this fixed record
  // count.
  if (base != kw::kSaturdayBaseRecords) {
    std::cerr << "the Saturday history must hold " << kw::kSaturdayBaseRecords
              << " draws up to 01.10.2005, found " << base << "\n";
    return 1;
  }
  const std::string out = argv[3];
  // head holds the first base draws; for the new file the whole table is passed with base as
  // second argument.
  kw::DrawTable head(saturday.begin(), saturday.begin() + base);
  // The || chain stops at the first failed write.
  if (!Write(out + "/" + kw::kSaturdayBaseFile, kw::EncodeDraws(head)) ||
      !Write(out + "/" + kw::kSaturdayNewFile, kw::EncodeDraws(saturday, static_cast<std::size_t>(base))) ||
      !Write(out + "/" + kw::kWednesdayFile, kw::EncodeDraws(wednesday)))
    return 1;
  return 0;
}
