#pragma once
// The two draw days. Core functions mostly take `bool saturday`; windows and the program's state
// index their per-day data by DrawDay.
#include <cstddef>

namespace kw {

enum class DrawDay { Saturday = 0, Wednesday = 1 };

inline constexpr DrawDay kDrawDays[] = {DrawDay::Saturday, DrawDay::Wednesday};

constexpr DrawDay DayOf(bool saturday) { return saturday ? DrawDay::Saturday : DrawDay::Wednesday; }
constexpr bool IsSaturday(DrawDay day) { return day == DrawDay::Saturday; }
constexpr std::size_t DayIndex(DrawDay day) { return static_cast<std::size_t>(day); }

}  // namespace kw
