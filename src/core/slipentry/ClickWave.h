#pragma once
// The short click played when a number is crossed: a few milliseconds of a fading tone as a
// 16-bit mono PCM WAV file, made here so nothing foreign is shipped.
#include <cstdint>
#include <vector>

namespace kw {

constexpr int kClickSampleRate = 22050;
constexpr int kClickMilliseconds = 25;

std::vector<std::uint8_t> ClickWave();

}  // namespace kw
