#include "data/QuotaRecord.h"

#include <cstring>

#include "common/Cp1252.h"

namespace kw {

namespace {

constexpr std::size_t kDatum = 0;
constexpr std::size_t kW = 8;
constexpr std::size_t kGAnz = 72;
constexpr std::size_t kNotiz = 80;
constexpr std::size_t kPadding = 161;
constexpr std::size_t kSpiel77 = 164;

static_assert(kSpiel77 + 4 == kQuotaRecordSize);

void PutU(std::uint8_t* p, std::uint64_t u, int bytes) {
  for (int i = 0; i < bytes; ++i) p[i] = static_cast<std::uint8_t>(u >> (8 * i));
}

std::uint64_t GetU(const std::uint8_t* p, int bytes) {
  std::uint64_t u = 0;
  for (int i = 0; i < bytes; ++i) u |= static_cast<std::uint64_t>(p[i]) << (8 * i);
  return u;
}

}  // namespace

void EncodeQuota(const TGQuoten& q, std::uint8_t* out) {
  std::memset(out, 0, kQuotaRecordSize);
  std::uint64_t date;
  std::memcpy(&date, &q.datum, 8);
  PutU(out + kDatum, date, 8);
  for (std::size_t k = 0; k < q.W.size(); ++k) PutU(out + kW + 8 * k, static_cast<std::uint64_t>(q.W[k]), 8);
  for (std::size_t k = 0; k < q.GAnz.size(); ++k) PutU(out + kGAnz + 4 * k, static_cast<std::uint32_t>(q.GAnz[k]), 4);
  WriteShortString(out + kNotiz, 80, q.Notiz);
  std::memcpy(out + kPadding, q.padding.data(), q.padding.size());
  std::uint32_t s77;
  std::memcpy(&s77, &q.spiel77, 4);
  PutU(out + kSpiel77, s77, 4);
}

TGQuoten DecodeQuota(const std::uint8_t* in) {
  TGQuoten q;
  const std::uint64_t date = GetU(in + kDatum, 8);
  std::memcpy(&q.datum, &date, 8);
  for (std::size_t k = 0; k < q.W.size(); ++k) q.W[k] = static_cast<std::int64_t>(GetU(in + kW + 8 * k, 8));
  for (std::size_t k = 0; k < q.GAnz.size(); ++k)
    q.GAnz[k] = static_cast<std::int32_t>(static_cast<std::uint32_t>(GetU(in + kGAnz + 4 * k, 4)));
  q.Notiz = ReadShortString(in + kNotiz, 80);
  std::memcpy(q.padding.data(), in + kPadding, q.padding.size());
  const auto s77 = static_cast<std::uint32_t>(GetU(in + kSpiel77, 4));
  std::memcpy(&q.spiel77, &s77, 4);
  return q;
}

QuotaTable DecodeQuotas(const Bytes& bytes) {
  QuotaTable out;
  out.reserve(bytes.size() / kQuotaRecordSize);
  for (std::size_t pos = 0; pos + kQuotaRecordSize <= bytes.size(); pos += kQuotaRecordSize)
    out.push_back(DecodeQuota(bytes.data() + pos));
  return out;
}

Bytes EncodeQuotas(const QuotaTable& quotas) {
  Bytes out(quotas.size() * kQuotaRecordSize);
  for (std::size_t i = 0; i < quotas.size(); ++i) EncodeQuota(quotas[i], out.data() + i * kQuotaRecordSize);
  return out;
}

}  // namespace kw
