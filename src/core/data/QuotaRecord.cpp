/*
 * Converts TGQuoten to and from fixed 168-byte little-endian records at the offsets below. A quota
 * file is a run of such records. DecodeQuotas reads whole records only, and EncodeQuotas writes
 * one record per entry.
 */
#include "data/QuotaRecord.h"

#include <cstring>

#include "common/Cp1252.h"
#include "common/LittleEndian.h"

namespace kw {

namespace {

constexpr std::size_t kDatum = 0;
// W fills bytes 8..71 (eight int64) and GAnz fills 72..79. Notiz takes a length byte plus 80
// characters (80..160), padding 161..163 and spiel77 164..167.
constexpr std::size_t kW = 8;
constexpr std::size_t kGAnz = 72;
constexpr std::size_t kNotiz = 80;
constexpr std::size_t kPadding = 161;
constexpr std::size_t kSpiel77 = 164;

static_assert(kSpiel77 + 4 == kQuotaRecordSize);

}  // namespace

void EncodeQuota(const TGQuoten& q, std::uint8_t* out) {
  // Zeroing first leaves every byte past the end of the note string at zero.
  std::memset(out, 0, kQuotaRecordSize);
  PutF64(out + kDatum, q.datum);
  for (std::size_t k = 0; k < q.W.size(); ++k) PutI64(out + kW + 8 * k, q.W[k]);
  for (std::size_t k = 0; k < q.GAnz.size(); ++k) PutI32(out + kGAnz + 4 * k, q.GAnz[k]);
  WriteShortString(out + kNotiz, 80, q.Notiz);
  std::memcpy(out + kPadding, q.padding.data(), q.padding.size());
  PutF32(out + kSpiel77, q.spiel77);
}

TGQuoten DecodeQuota(const std::uint8_t* in) {
  TGQuoten q;
  q.datum = GetF64(in + kDatum);
  for (std::size_t k = 0; k < q.W.size(); ++k) q.W[k] = GetI64(in + kW + 8 * k);
  for (std::size_t k = 0; k < q.GAnz.size(); ++k) q.GAnz[k] = GetI32(in + kGAnz + 4 * k);
  q.Notiz = ReadShortString(in + kNotiz, 80);
  std::memcpy(q.padding.data(), in + kPadding, q.padding.size());
  q.spiel77 = GetF32(in + kSpiel77);
  return q;
}

QuotaTable DecodeQuotas(const Bytes& bytes) {
  QuotaTable out;
  out.reserve(bytes.size() / kQuotaRecordSize);
  // A trailing partial record is dropped: 340 bytes give 2 records and leave 4 bytes unread.
  for (std::size_t pos = 0; pos + kQuotaRecordSize <= bytes.size(); pos += kQuotaRecordSize)
    out.push_back(DecodeQuota(bytes.data() + pos));
  return out;
}

Bytes EncodeQuotas(const QuotaTable& quotas) {
  // The buffer is sized in advance so each EncodeQuota writes its 168 bytes in place.
  Bytes out(quotas.size() * kQuotaRecordSize);
  for (std::size_t i = 0; i < quotas.size(); ++i) EncodeQuota(quotas[i], out.data() + i * kQuotaRecordSize);
  return out;
}

}  // namespace kw
