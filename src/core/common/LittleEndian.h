/*
 * Each value is written and read one byte at a time, least significant byte first, by shifting
 * instead of copying memory. Signed values go through their unsigned bit pattern, and floats
 * through memcpy of their bits into an unsigned word of the same width. The caller must supply 4
 * or 8 valid bytes at p; nothing is checked.
 */
#pragma once
// Little-endian fields of the binary records, independent of the host's byte order.
#include <cstdint>
#include <cstring>

namespace kw {

inline void PutU32(std::uint8_t* p, std::uint32_t u) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(u >> (8 * i));
}
inline std::uint32_t GetU32(const std::uint8_t* p) {
  std::uint32_t u = 0;
  // Each byte is widened to 32 bits before the shift, so byte 3 shifted by 24 cannot overflow the
  // int it would otherwise be promoted to.
  for (int i = 0; i < 4; ++i) u |= static_cast<std::uint32_t>(p[i]) << (8 * i);
  return u;
}
inline void PutU64(std::uint8_t* p, std::uint64_t u) {
  for (int i = 0; i < 8; ++i) p[i] = static_cast<std::uint8_t>(u >> (8 * i));
}
inline std::uint64_t GetU64(const std::uint8_t* p) {
  std::uint64_t u = 0;
  for (int i = 0; i < 8; ++i) u |= static_cast<std::uint64_t>(p[i]) << (8 * i);
  return u;
}

inline void PutI32(std::uint8_t* p, std::int32_t v) { PutU32(p, static_cast<std::uint32_t>(v)); }
inline std::int32_t GetI32(const std::uint8_t* p) { return static_cast<std::int32_t>(GetU32(p)); }
inline void PutI64(std::uint8_t* p, std::int64_t v) { PutU64(p, static_cast<std::uint64_t>(v)); }
inline std::int64_t GetI64(const std::uint8_t* p) { return static_cast<std::int64_t>(GetU64(p)); }

inline void PutF64(std::uint8_t* p, double v) {
  std::uint64_t u;
  std::memcpy(&u, &v, 8);
  PutU64(p, u);
}
inline double GetF64(const std::uint8_t* p) {
  const std::uint64_t u = GetU64(p);
  double v;
  std::memcpy(&v, &u, 8);
  return v;
}
inline void PutF32(std::uint8_t* p, float v) {
  std::uint32_t u;
  std::memcpy(&u, &v, 4);
  PutU32(p, u);
}
inline float GetF32(const std::uint8_t* p) {
  const std::uint32_t u = GetU32(p);
  float v;
  std::memcpy(&v, &u, 4);
  return v;
}

}  // namespace kw
