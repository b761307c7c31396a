/*
 * Compares and sorts the rows of a TextGrid by several key columns, each read as a number, a
 * date/time or German dictionary text. SortGrid checks the row range and the keys, works out once
 * through EmptyValuesFor what an empty cell stands for, and then runs a gap-halving insertion sort
 * whose comparisons go key by key through CompareGridCells. A cell that does not read as its key's
 * type makes CompareGridCells throw GridSortError, and SortGrid turns that into its returned
 * message. ReadGridNumber and ReadGridDateTime are the readers behind the number and date
 * comparisons.
 */
#include "grid/GridSort.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/Dates.h"
#include "common/NumberText.h"

namespace kw {

namespace {

bool IsBlank(char ch) { return ch == ' ' || ch == '\t'; }

// Only space and tab count as blanks here; an all-blank text becomes empty, which is how
// CompareGridCells recognises empty cells.
std::string Trimmed(const std::string& s) {
  std::size_t b = 0, e = s.size();
  while (b < e && IsBlank(s[b])) ++b;
  while (e > b && IsBlank(s[e - 1])) --e;
  return s.substr(b, e - b);
}

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

// Reads digits at pos; returns false when there are none or too many.
bool ReadInt(const std::string& s, std::size_t& pos, int& out, int maxDigits) {
  const std::size_t start = pos;
  out = 0;
  while (pos < s.size() && IsDigit(s[pos]) && pos - start < std::size_t(maxDigits)) out = out * 10 + (s[pos++] - '0');
  return pos > start && (pos >= s.size() || !IsDigit(s[pos]));
}

// Accepts h:m or h:m:s with one or two digits each and gives the time as a fraction of a day:
// "18:00" gives 64800 / 86400 = 0.75.
bool ReadTime(const std::string& s, std::size_t& pos, double& fraction) {
  int h = 0, m = 0, sec = 0;
  if (!ReadInt(s, pos, h, 2) || pos >= s.size() || s[pos] != ':') return false;
  ++pos;
  if (!ReadInt(s, pos, m, 2)) return false;
  if (pos < s.size() && s[pos] == ':') {
    ++pos;
    if (!ReadInt(s, pos, sec, 2)) return false;
  }
  // Hours above 23 are refused, so "24:00" never reads as a whole day.
  if (h > 23 || m > 59 || sec > 59) return false;
  fraction = (h * 3600.0 + m * 60.0 + sec) / 86400.0;
  return true;
}

int DaysInMonth(int y, int m) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Gregorian rule: 2000 is a leap year, 1900 is not.
  const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  // m must lie in 1..12; ReadGridDateTime checks the month before it calls this.
  return m == 2 && leap ? 29 : kDays[m - 1];
}

// One code point of UTF-8 at pos; malformed bytes stand for themselves.
char32_t NextCodePoint(const std::string& s, std::size_t& pos) {
  const auto b0 = static_cast<unsigned char>(s[pos++]);
  // The lead byte decides how many continuation bytes follow and how many of its low bits carry
  // the value.
  int extra = b0 >= 0xF0 ? 3 : b0 >= 0xE0 ? 2 : b0 >= 0xC0 ? 1 : 0;
  char32_t cp = extra == 3 ? b0 & 0x07 : extra == 2 ? b0 & 0x0F : extra == 1 ? b0 & 0x1F : b0;
  for (; extra > 0 && pos < s.size(); --extra) {
    const auto b = static_cast<unsigned char>(s[pos]);
    // A byte that is not a continuation ends the sequence early; cp keeps the bits gathered so
    // far, and pos stays on that byte so the next call reads it anew.
    if ((b & 0xC0) != 0x80) break;
    cp = (cp << 6) | (b & 0x3F);
    ++pos;
  }
  return cp;
}

// German dictionary order without case: umlauts sort with their base letter, ß as "ss"; the
// accents only decide between otherwise equal texts.
struct TextKey {
  std::u32string primary;
  std::u32string secondary;
};

// Example: "Äpfel" and "Apfel" share the primary key "apfel"; their secondary keys differ at the
// first letter, where 0xE4 lies above 'a', so "Apfel" sorts first.
TextKey MakeTextKey(const std::string& s) {
  TextKey key;
  for (std::size_t pos = 0; pos < s.size();) {
    char32_t cp = NextCodePoint(s, pos);
    // ASCII capitals become lower case; the next line does the same for 0xC0..0xDE, leaving out
    // 0xD7.
    if (cp >= U'A' && cp <= U'Z') cp += 32;
    if ((cp >= 0xC0 && cp <= 0xDE) && cp != 0xD7) cp += 32;  // Latin-1 capitals
    switch (cp) {
      case 0xE4: key.primary += U'a'; key.secondary += cp; break;  // ä
      case 0xF6: key.primary += U'o'; key.secondary += cp; break;  // ö
      case 0xFC: key.primary += U'u'; key.secondary += cp; break;  // ü
      // ß becomes two letters in the primary key, so "Straße" and "Strasse" are equal there and
      // only the secondary key separates them.
      case 0xDF: key.primary += U"ss"; key.secondary += cp; break;  // ß
      default: key.primary += cp; key.secondary += cp; break;
    }
  }
  return key;
}

int Sign(int v) { return v < 0 ? -1 : v > 0 ? 1 : 0; }

int CompareTexts(const std::string& a, const std::string& b) {
  const TextKey ka = MakeTextKey(a), kb = MakeTextKey(b);
  // u32string::compare may return any negative or positive int; Sign folds it to -1 or 1.
  const int primary = ka.primary.compare(kb.primary);
  if (primary != 0) return Sign(primary);
  return Sign(ka.secondary.compare(kb.secondary));
}

template <typename T>
int CompareValues(T a, T b) {
  return a < b ? -1 : a > b ? 1 : 0;
}

}  // namespace

// Example with separator ",": " 1.234,5 " is trimmed, loses its dot to "1234,5", and its comma
// becomes a point, "1234.5", which passes the syntax check below and goes to ParseDecimal.
std::optional<double> ReadGridNumber(const std::string& text, const std::string& decimalSeparator) {
  std::string s;
  // "." groups thousands in the German number format; it only goes when it is not the decimal point.
  for (char ch : Trimmed(text))
    if (!(ch == '.' && decimalSeparator != ".")) s += ch;
  // Only the first separator is replaced; a second one stays and makes the syntax check fail.
  if (!decimalSeparator.empty() && decimalSeparator != ".") {
    const std::size_t at = s.find(decimalSeparator);
    if (at != std::string::npos) s.replace(at, decimalSeparator.size(), ".");
  }
  // Only plain decimal notation: sign, digits, one point, an exponent.
  std::size_t pos = 0;
  if (pos < s.size() && (s[pos] == '+' || s[pos] == '-')) ++pos;
  std::size_t digits = 0;
  while (pos < s.size() && IsDigit(s[pos])) ++pos, ++digits;
  if (pos < s.size() && s[pos] == '.') {
    ++pos;
    while (pos < s.size() && IsDigit(s[pos])) ++pos, ++digits;
  }
  // A lone sign or point has no digits and is refused; ".5" and "5." both pass.
  if (digits == 0) return std::nullopt;
  if (pos < s.size() && (s[pos] == 'e' || s[pos] == 'E')) {
    ++pos;
    if (pos < s.size() && (s[pos] == '+' || s[pos] == '-')) ++pos;
    std::size_t expDigits = 0;
    while (pos < s.size() && IsDigit(s[pos])) ++pos, ++expDigits;
    // An exponent needs at least one digit, so "1e" and "1e+" are refused.
    if (expDigits == 0) return std::nullopt;
  }
  // Anything left over, such as a unit or a second point, makes the whole text unreadable.
  if (pos != s.size()) return std::nullopt;
  return ParseDecimal(s);
}

std::optional<double> ReadGridDateTime(const std::string& text) {
  const std::string s = Trimmed(text);
  std::size_t pos = 0;
  double fraction = 0;
  // A text without any dot must be a time alone, which yields only the day fraction.
  if (s.find('.') == std::string::npos) {
    // A time alone.
    if (!ReadTime(s, pos, fraction) || pos != s.size()) return std::nullopt;
    return fraction;
  }
  int d = 0, m = 0, y = 0;
  if (!ReadInt(s, pos, d, 2) || pos >= s.size() || s[pos] != '.') return std::nullopt;
  ++pos;
  if (!ReadInt(s, pos, m, 2) || pos >= s.size() || s[pos] != '.') return std::nullopt;
  ++pos;
  // The year takes up to four digits; year 0 or a day past the month's end, such as 29.02.2023, is
  // refused on the next line.
  if (!ReadInt(s, pos, y, 4)) return std::nullopt;
  if (y < 1 || m < 1 || m > 12 || d < 1 || d > DaysInMonth(y, m)) return std::nullopt;
  // A time after the date must follow at least one blank; "09.10.202412:00" already fails in the
  // year, because a fifth digit follows the four read.
  if (pos < s.size()) {
    if (!IsBlank(s[pos])) return std::nullopt;
    while (pos < s.size() && IsBlank(s[pos])) ++pos;
    if (!ReadTime(s, pos, fraction) || pos != s.size()) return std::nullopt;
  }
  const double date = DateFromYmd(y, m, d);
  // Before 30.12.1899 the fraction counts away from zero, as in the stored date values.
  return date < 0 ? date - fraction : date + fraction;
}

EmptyCellValues EmptyValuesFor(const SortGridOptions& o) {
  EmptyCellValues v;
  // ascending == emptyLast picks the high values: ascending with emptyLast puts empty cells at the
  // end, descending without it puts them at the start.
  if (o.ascending == o.emptyLast) {
    v.number = o.emptyNumbersExtreme ? std::numeric_limits<double>::max() : 0.0;
    // The last minute of 31.12.9999: 1439 / 1440 of a day after its start.
    v.date = DateFromYmd(9999, 12, 31) + (23 * 60 + 59) / 1440.0;
    v.text = std::string(255, 'Z');
  } else {
    v.number = o.emptyNumbersExtreme ? std::numeric_limits<double>::min() : 0.0;
    v.date = DateFromYmd(1, 1, 1);
    // The empty text sorts before every non-empty text.
    v.text.clear();
  }
  return v;
}

int CompareGridCells(const TextGrid& grid, int column, std::uint8_t type, int rowA, int rowB,
                     const EmptyCellValues& empty, const std::string& decimalSeparator) {
  const std::string& a = grid.At(rowA, column);
  const std::string& b = grid.At(rowB, column);
  // Emptiness is judged on the trimmed cell, so a cell of blanks counts as empty, while text keys
  // compare the untrimmed cells.
  const bool emptyA = Trimmed(a).empty(), emptyB = Trimmed(b).empty();
  if (type == kSortNumber) {
    auto read = [&](const std::string& s, bool isEmpty) {
      if (isEmpty) return empty.number;
      const auto v = ReadGridNumber(s, decimalSeparator);
      // The exception leaves both the comparison and the sort loop; SortGrid catches it and
      // returns its text.
      if (!v) throw GridSortError(kNotNumberError);
      return *v;
    };
    return CompareValues(read(a, emptyA), read(b, emptyB));
  }
  if (type == kSortDate) {
    auto read = [&](const std::string& s, bool isEmpty) {
      if (isEmpty) return empty.date;
      const auto v = ReadGridDateTime(s);
      if (!v) throw GridSortError(kNotDateError);
      return *v;
    };
    return CompareValues(read(a, emptyA), read(b, emptyB));
  }
  // Every type other than kSortNumber and kSortDate compares as text.
  return CompareTexts(emptyA ? empty.text : a, emptyB ? empty.text : b);
}

std::string SortGrid(TextGrid& grid, int fixedColumns, std::vector<int> keys, const std::vector<std::uint8_t>& types,
                     int firstRow, int lastRow, const SortGridOptions& options) {
  const EmptyCellValues empty = EmptyValuesFor(options);
  // Rows outside the grid or a reversed range give kBadRowsError before any key is looked at.
  if (lastRow > grid.rows - 1 || lastRow < firstRow || firstRow < 0) return kBadRowsError;

  // Without fixedColumnsSortable the first fixedColumns columns can be neither keys nor moved,
  // because swapRows also starts at lowest.
  const int lowest = options.fixedColumnsSortable ? 0 : std::max(0, fixedColumns);
  const int highest = grid.columns - 1;
  if (types.size() != keys.size()) return kBadTypeCountError;
  for (int& key : keys) {
    if (key >= lowest && key <= highest) continue;
    // A key outside lowest..highest is an error unless clampColumns is set; even then, a grid
    // whose fixed columns cover every column errs. Example: lowest 1, highest 6, key 9 becomes 6.
    if (!options.clampColumns || lowest > highest) return kBadColumnError;
    key = std::clamp(key, lowest, highest);
  }

  auto outOfOrder = [&](int rowA, int rowB) {
    for (std::size_t i = 0; i < keys.size(); ++i) {
      const int result = CompareGridCells(grid, keys[i], types[i], rowA, rowB, empty, options.decimalSeparator);
      // The first key that differs decides; descending reverses which result means out of order,
      // and rows equal in all keys are never swapped.
      if (result != 0) return options.ascending ? result == 1 : result == -1;
    }
    return false;
  };
  auto swapRows = [&](int rowA, int rowB) {
    for (int c = lowest; c <= highest; ++c) std::swap(grid.At(rowA, c), grid.At(rowB, c));
  };

  try {
    // Shell sort with halving gaps: for each gap, a row is moved back gap rows at a time for as
    // long as it is out of order with the row gap above it.
    for (int gap = lastRow / 2; gap > 0; gap /= 2) {
      for (int j = firstRow; j <= lastRow - gap; ++j) {
        int k = j;
        while (k >= firstRow && outOfOrder(k, k + gap)) {
          swapRows(k, k + gap);
          k = gap < k ? k - gap : firstRow;
        }
      }
    }
  } catch (const GridSortError& e) {
    return e.what();
  }
  return {};
}

}  // namespace kw
