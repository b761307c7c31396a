/*
 * Builds the click sound in memory as a complete WAV byte image: a 44-byte RIFF header followed by
 * 16-bit mono samples of a decaying 1800 Hz sine. The header sizes are derived from the sample
 * rate and duration in the header file.
 */
#include "slipentry/ClickWave.h"

#include <cmath>
#include <string>

namespace kw {

namespace {

// Writes the lowest `bytes` bytes of value, least significant first, as RIFF fields need; with 2
// only the low 16 bits survive.
void Put(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(std::uint8_t((value >> (8 * i)) & 0xFF));
}

void Put(std::vector<std::uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

}  // namespace

std::vector<std::uint8_t> ClickWave() {
  // 22050 * 25 / 1000 = 551 samples after integer division, so dataBytes is 1102 and the RIFF size
  // field is 1138.
  const int samples = kClickSampleRate * kClickMilliseconds / 1000;
  const std::uint32_t dataBytes = std::uint32_t(samples) * 2;
  std::vector<std::uint8_t> out;
  out.reserve(44 + dataBytes);
  Put(out, "RIFF");
  Put(out, 36 + dataBytes, 4);
  Put(out, "WAVE");
  Put(out, "fmt ");
  Put(out, 16, 4);
  Put(out, 1, 2);  // PCM
  Put(out, 1, 2);  // mono
  Put(out, kClickSampleRate, 4);
  Put(out, kClickSampleRate * 2, 4);
  Put(out, 2, 2);
  Put(out, 16, 2);
  Put(out, "data");
  Put(out, dataBytes, 4);
  constexpr double kPi = 3.14159265358979323846;
  for (int i = 0; i < samples; ++i) {
    const double t = double(i) / kClickSampleRate;
    const double fade = std::exp(-t * 220.0);
    const double v = 0.6 * fade * std::sin(2 * kPi * 1800.0 * t);
    // Going through int16 then uint16 keeps the two's-complement bit pattern of negative samples;
    // the peak of 0.6 * 32767 stays well inside the int16 range.
    Put(out, std::uint32_t(std::uint16_t(std::int16_t(std::lround(v * 32767)))), 2);
  }
  return out;
}

}  // namespace kw
