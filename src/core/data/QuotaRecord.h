#pragma once
// The prize quotas of one draw (TGQuoten, 168 bytes on disk) and the quota files.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "common/AtomicFile.h"
#include "common/Dates.h"

namespace kw {

constexpr std::size_t kQuotaRecordSize = 168;

struct TGQuoten {
  DateValue datum = 0;
  std::array<std::int64_t, 8> W{};         // classes 1..8, euros x 10 000
  std::array<std::int32_t, 2> GAnz{-1, -1};  // winners in class I and II, -1 = not given
  std::string Notiz;                       // at most 80 characters
  std::array<std::uint8_t, 3> padding{};
  float spiel77 = 0;                       // SPIEL 77 class I in euros

  double Quota(int cls) const { return cls >= 1 && cls <= 8 ? static_cast<double>(W[static_cast<std::size_t>(cls - 1)]) / 10000.0 : 0.0; }
  bool operator==(const TGQuoten&) const = default;
};

using QuotaTable = std::vector<TGQuoten>;

void EncodeQuota(const TGQuoten& quota, std::uint8_t* out);  // writes 168 bytes
TGQuoten DecodeQuota(const std::uint8_t* in);                // reads 168 bytes
QuotaTable DecodeQuotas(const Bytes& bytes);                 // whole records only
Bytes EncodeQuotas(const QuotaTable& quotas);

constexpr const char* kWednesdayQuotaFile = "MiQuoten.lotq";
constexpr const char* kSaturdayQuotaFile = "SaQuoten.lotq";
constexpr const char* QuotaFileName(bool saturday) { return saturday ? kSaturdayQuotaFile : kWednesdayQuotaFile; }
constexpr const char* kSaturdayBaseQuotaFile = "SaQuoBas.lotq";

}  // namespace kw
