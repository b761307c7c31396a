/*
 * Converts draws between TGewZahlen and the 40-byte on-disk record, singly or as whole files.
 * Every field sits at a fixed offset (0, 4, 12, 19, 24, 32, 38, 39), and EncodeDraw and DecodeDraw
 * use the same offsets, so a decoded record encodes back to the same field layout.
 */
#include "data/DrawRecord.h"

#include <cstring>

#include "common/Cp1252.h"
#include "common/LittleEndian.h"

namespace kw {
void EncodeDraw(const TGewZahlen& d, std::uint8_t* out) {
  // Zeroing first leaves every byte the string writers do not fill at 0.
  std::memset(out, 0, kDrawRecordSize);
  PutI32(out, d.Nr);
  WriteShortString(out + 4, 7, d.spiel77);
  WriteShortString(out + 12, 6, d.super6);
  std::memcpy(out + 19, d.padding.data(), 5);
  PutF64(out + 24, d.datum);
  std::memcpy(out + 32, d.GZ.data(), 6);
  out[38] = d.ZZ;
  out[39] = d.SZ;
}

TGewZahlen DecodeDraw(const std::uint8_t* in) {
  TGewZahlen d;
  d.Nr = GetI32(in);
  d.spiel77 = ReadShortString(in + 4, 7);
  d.super6 = ReadShortString(in + 12, 6);
  std::memcpy(d.padding.data(), in + 19, 5);
  d.datum = GetF64(in + 24);
  std::memcpy(d.GZ.data(), in + 32, 6);
  d.ZZ = in[38];
  d.SZ = in[39];
  return d;
}

// Whole records only: 100 bytes give two draws, and the last 20 bytes are dropped.
std::vector<TGewZahlen> DecodeDraws(const Bytes& bytes) {
  std::vector<TGewZahlen> out;
  out.reserve(bytes.size() / kDrawRecordSize);
  for (std::size_t pos = 0; pos + kDrawRecordSize <= bytes.size(); pos += kDrawRecordSize)
    out.push_back(DecodeDraw(bytes.data() + pos));
  return out;
}

// from skips leading draws: five draws from 2 give 3 × 40 = 120 bytes, and from ≥ size gives no
// bytes.
Bytes EncodeDraws(const std::vector<TGewZahlen>& draws, std::size_t from) {
  Bytes out;
  if (from >= draws.size()) return out;
  out.resize((draws.size() - from) * kDrawRecordSize);
  for (std::size_t i = from; i < draws.size(); ++i) EncodeDraw(draws[i], out.data() + (i - from) * kDrawRecordSize);
  return out;
}

std::vector<TGewZahlen> ReadDrawFile(const std::filesystem::path& file) {
  auto bytes = ReadWholeFile(file);
  // A file that cannot be read gives an empty table, the same as an empty file.
  if (!bytes) return {};
  return DecodeDraws(*bytes);
}

}  // namespace kw
