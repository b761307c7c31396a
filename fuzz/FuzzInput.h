#pragma once
// Helpers shared by the fuzz targets: the input as bytes or text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "common/AtomicFile.h"

namespace kwfuzz {

inline kw::Bytes AsBytes(const std::uint8_t* data, std::size_t size) { return kw::Bytes(data, data + size); }
inline std::string AsText(const std::uint8_t* data, std::size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

}  // namespace kwfuzz
