// Converts the published prize quotas (CSV) into the binary quota files the program ships.
// Usage: kw_quotaconv <saturday.csv> <wednesday.csv> <output folder>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "../common/ConvertSupport.h"
#include "common/AtomicFile.h"
#include "data/DrawHistory.h"
#include "data/QuotaRecord.h"

namespace {

using kwtools::Write;

// "6593.36" -> 65933600, exactly; at most four decimals.
bool ParseTenThousandths(const std::string& s, std::int64_t& out) {
  // Without a dot, substr(0, npos) takes the whole string and the fraction stays empty.
  const auto dot = s.find('.');
  const std::string whole = s.substr(0, dot);
  std::string frac = dot == std::string::npos ? "" : s.substr(dot + 1);
  // Twelve whole digits at most keep the product with 10000 well inside std::int64_t.
  if (whole.empty() || whole.size() > 12 || frac.size() > 4) return false;
  if (whole.find_first_not_of("0123456789") != std::string::npos ||
      frac.find_first_not_of("0123456789") != std::string::npos)
    return false;
  // Padding on the right scales the fraction to ten-thousandths: "12.5" gives "5000", so 12 *
  // 10000 + 5000 = 125000.
  frac.resize(4, '0');
  out = std::stoll(whole) * 10000 + std::stoll(frac);
  return true;
}

bool ParseCount(const std::string& s, std::int32_t& out) {
  if (s.empty()) {
    // An empty count is accepted and stored as -1.
    out = -1;
    return true;
  }
  // Nine digits at most always fit in std::int32_t.
  if (s.size() > 9 || s.find_first_not_of("0123456789") != std::string::npos) return false;
  out = std::stoi(s);
  return true;
}

bool ReadCsv(const std::string& path, kw::QuotaTable& table) {
  return kwtools::ForEachCsvRow(path, [&table](const std::vector<std::string>& f) {
    kw::TGQuoten q;
    // A row needs exactly 12 fields: the date, eight class amounts, two counts and the SPIEL 77
    // amount; otherwise ok is false and no field is read.
    const auto date = f.size() == 12 ? kw::ParseIsoDate(f[0]) : std::nullopt;
    bool ok = date.has_value();
    // An empty class did not exist at that time.
    for (std::size_t k = 0; ok && k < 8; ++k) ok = f[1 + k].empty() || ParseTenThousandths(f[1 + k], q.W[k]);
    ok = ok && ParseCount(f[9], q.GAnz[0]) && ParseCount(f[10], q.GAnz[1]);
    std::int64_t s77 = 0;
    ok = ok && (f[11].empty() || ParseTenThousandths(f[11], s77));
    if (!ok) return false;
    q.datum = *date;
    // The exact ten-thousandths value is turned back into a float here.
    q.spiel77 = static_cast<float>(static_cast<double>(s77) / 10000.0);
    table.push_back(q);
    return true;
  });
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: kw_quotaconv <saturday.csv> <wednesday.csv> <output folder>\n";
    return 2;
  }
  kw::QuotaTable saturday, wednesday;
  if (!ReadCsv(argv[1], saturday) || !ReadCsv(argv[2], wednesday)) return 1;
  std::size_t base = 0;
  while (base < saturday.size() && saturday[base].datum <= kw::kLastBaseDrawDate) ++base;
  // The last counted row must be exactly the base draw, not merely an earlier one.
  if (base == 0 || saturday[base - 1].datum != kw::kLastBaseDrawDate) {
    std::cerr << "the Saturday quotas must include the draw of 01.10.2005\n";
    return 1;
  }
  const std::string out = argv[3];
  const kw::QuotaTable head(saturday.begin(), saturday.begin() + static_cast<std::ptrdiff_t>(base));
  // The new quota file gets the whole Saturday table, while the base file gets only head.
  if (!Write(out + "/" + kw::kSaturdayQuotaFile, kw::EncodeQuotas(saturday)) ||
      !Write(out + "/" + kw::kSaturdayBaseQuotaFile, kw::EncodeQuotas(head)) ||
      !Write(out + "/" + kw::kWednesdayQuotaFile, kw::EncodeQuotas(wednesday)))
    return 1;
  return 0;
}
