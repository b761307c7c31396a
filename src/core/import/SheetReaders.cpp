#include "import/SheetReaders.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>
#include <system_error>
#include <tuple>
#include <vector>

#include "import/SheetCells.h"
#include "import/XmlParser.h"
#include "import/ZipArchive.h"

namespace kw {
namespace {

constexpr const char* kDamaged = "sie ist beschädigt";
constexpr const char* kNoSheet = "sie enthält kein Tabellenblatt";

// "B12" -> row 12, column 2; false when it is no cell reference.
bool ParseCellReference(std::string_view ref, int& row, int& column) {
  std::size_t i = 0;
  long long c = 0;
  while (i < ref.size() && ((ref[i] >= 'A' && ref[i] <= 'Z') || (ref[i] >= 'a' && ref[i] <= 'z'))) {
    c = c * 26 + ((ref[i] | 0x20) - 'a' + 1);
    if (c > 1'000'000) return false;
    ++i;
  }
  if (i == 0 || i == ref.size()) return false;
  long long r = 0;
  for (; i < ref.size(); ++i) {
    if (ref[i] < '0' || ref[i] > '9') return false;
    r = r * 10 + (ref[i] - '0');
    if (r > 100'000'000) return false;
  }
  if (r < 1) return false;
  row = int(r);
  column = int(c);
  return true;
}

// The text of a number as stored in the XML ("7", "7.5", "1E-3"); other texts stay as they are.
std::string NumberCellText(const std::string& stored) {
  double value = 0;
  auto [end, error] = std::from_chars(stored.data(), stored.data() + stored.size(), value);
  if (error != std::errc() || end != stored.data() + stored.size()) return stored;
  return SheetNumberText(value);
}

// How a member went through the parser: its archive status (a stop by the handlers counts as
// Read) and whether the XML was well-formed as far as it was read.
struct MemberParse {
  ZipArchive::Status status;
  bool wellFormed;
};

MemberParse ParseMember(const ZipArchive& zip, const std::string& name, XmlParser& parser) {
  auto status = zip.Stream(name, kMaxZipMemberBytes, [&](std::string_view piece) { return parser.Feed(piece, false); });
  if (status == ZipArchive::Status::Read) return {status, parser.Feed({}, true) || parser.Stopped()};
  if (status == ZipArchive::Status::Stopped) return {ZipArchive::Status::Read, parser.Stopped()};
  return {status, true};
}

// The reason when the archive would not give the member; nullptr when it did (or lacks it).
const char* ArchiveProblem(ZipArchive::Status status) {
  if (status == ZipArchive::Status::TooLarge) return kMemberTooLarge;
  if (status == ZipArchive::Status::Damaged) return kDamaged;
  return nullptr;
}

// The text of a shared or inline string: every <t> inside it; phonetic runs (<rPh>) are left out.
struct StringItem {
  std::string text;
  int phonetic = 0;
  bool inText = false;
  void Start(std::string_view name) {
    if (name == "rPh") ++phonetic;
    inText = name == "t";
  }
  void End(std::string_view name) {
    if (name == "rPh") --phonetic;
    inText = false;
  }
  void Text(std::string_view piece) {
    if (inText && phonetic == 0) text += piece;
  }
};

std::string ResolveTarget(std::string_view target) {
  if (target.starts_with("/")) return std::string(target.substr(1));
  std::string path = "xl/" + std::string(target);
  // "xl/../x" never occurs in practice; "./" does.
  if (path.starts_with("xl/./")) path = "xl/" + path.substr(5);
  return path;
}

// The part name of the workbook's first sheet. A workbook or relation part that is not
// well-formed leaves the usual name; one the archive would not give sets problem (kept when set).
std::string FirstXlsxSheet(const ZipArchive& zip, const char*& problem) {
  const std::string fallback = "xl/worksheets/sheet1.xml";
  std::string relationId;
  XmlParser workbook({.start = [&](std::string_view name, const XmlAttributes& attributes) {
    if (name != "sheet") return true;
    relationId = attributes.Get("id");
    return false;
  }});
  if (auto bad = ArchiveProblem(ParseMember(zip, "xl/workbook.xml", workbook).status); bad && !problem) problem = bad;
  if (relationId.empty()) return fallback;
  std::string target;
  XmlParser relations({.start = [&](std::string_view name, const XmlAttributes& attributes) {
    if (name != "Relationship" || attributes.Get("Id") != relationId) return true;
    target = ResolveTarget(attributes.Get("Target"));
    return false;
  }});
  if (auto bad = ArchiveProblem(ParseMember(zip, "xl/_rels/workbook.xml.rels", relations).status); bad && !problem)
    problem = bad;
  return target.empty() ? fallback : target;
}

// The shared strings in their order; the reason when the part cannot be read.
const char* ReadSharedStrings(const ZipArchive& zip, std::vector<std::string>& shared) {
  StringItem item;
  int depth = 0;
  int itemDepth = 0;  // depth of the open <si>, 0 outside
  XmlParser parser({
      .start =
          [&](std::string_view name, const XmlAttributes&) {
            ++depth;
            if (itemDepth == 0 && name == "si") {
              itemDepth = depth;
              item = {};
            } else if (itemDepth > 0) {
              item.Start(name);
            }
            return true;
          },
      .end =
          [&](std::string_view name) {
            if (itemDepth > 0 && depth == itemDepth) {
              shared.push_back(std::move(item.text));
              itemDepth = 0;
            } else if (itemDepth > 0) {
              item.End(name);
            }
            --depth;
            return true;
          },
      .text =
          [&](std::string_view piece) {
            if (itemDepth > 0) item.Text(piece);
            return true;
          },
  });
  auto parse = ParseMember(zip, "xl/sharedStrings.xml", parser);
  if (auto bad = ArchiveProblem(parse.status)) return bad;
  return parse.wellFormed ? nullptr : kDamaged;
}

}  // namespace

std::string SheetNumberText(double value) {
  if (!std::isfinite(value)) return "#ZAHL!";
  if (value == std::floor(value) && std::fabs(value) < 1e15) {
    long long whole = static_cast<long long>(value);
    return std::to_string(whole);
  }
  char buffer[64];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  std::string text(buffer, error == std::errc() ? end : buffer);
  for (char& c : text)
    if (c == '.') c = ',';
  return text;
}

SheetContent ReadXlsxContent(const Bytes& bytes) {
  auto zip = ZipArchive::Open(bytes);
  if (!zip) return {{}, kDamaged};
  std::vector<std::string> shared;
  if (zip->Has("xl/sharedStrings.xml"))
    if (const char* problem = ReadSharedStrings(*zip, shared)) return {{}, problem};
  const char* problem = nullptr;
  std::string sheetName = FirstXlsxSheet(*zip, problem);
  if (problem) return {{}, problem};
  if (!zip->Has(sheetName)) return {{}, kNoSheet};

  SheetCells cells;
  const char* reason = nullptr;  // set by the handlers when they stop
  int row = 0;
  int column = 0;
  // The open cell: its place, type and <v> (value or cached formula result) or <is> (inline string).
  int depth = 0;
  int cellDepth = 0;  // 0 outside a cell
  int cellRow = 0, cellColumn = 0;
  std::string type;
  std::string value;
  bool haveValue = false;
  bool inValue = false;
  int inlineDepth = 0;  // depth of the open <is>, 0 outside
  StringItem inlineText;

  auto startCell = [&](const XmlAttributes& attributes) {
    std::string_view ref = attributes.Get("r");
    cellRow = row;
    cellColumn = column + 1;
    if (!ref.empty() && !ParseCellReference(ref, cellRow, cellColumn)) return false;
    if (row == 0) row = cellRow;
    column = cellColumn;
    type = attributes.Get("t");
    value.clear();
    haveValue = inValue = false;
    cellDepth = depth;
    return true;
  };
  auto endCell = [&]() {
    cellDepth = 0;
    if (!haveValue) return true;
    std::string text;
    if (type == "s") {
      std::size_t index = 0;
      auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), index);
      if (error != std::errc() || end != value.data() + value.size() || index >= shared.size()) {
        reason = kDamaged;
        return false;
      }
      text = shared[index];
    } else if (type == "b") {
      text = value == "1" ? "WAHR" : "FALSCH";
    } else if (type == "str" || type == "inlineStr" || type == "e") {
      text = value;
    } else {
      text = NumberCellText(value);
    }
    if (!cells.Add(cellRow, cellColumn, std::move(text))) {
      reason = kSheetTooLarge;
      return false;
    }
    return true;
  };

  XmlParser parser({
      .start =
          [&](std::string_view name, const XmlAttributes& attributes) {
            ++depth;
            if (inlineDepth > 0) {
              inlineText.Start(name);
            } else if (cellDepth > 0) {
              if (name == "v") {
                inValue = haveValue = true;
              } else if (name == "is") {
                inlineDepth = depth;
                inlineText = {};
                haveValue = true;
              }
            } else if (name == "row") {
              std::string_view r = attributes.Get("r");
              int number = row + 1;
              if (!r.empty()) {
                auto [end, error] = std::from_chars(r.data(), r.data() + r.size(), number);
                if (error != std::errc() || end != r.data() + r.size() || number < 1) {
                  reason = kDamaged;
                  return false;
                }
              }
              row = number;
              column = 0;
            } else if (name == "c") {
              if (!startCell(attributes)) {
                reason = kDamaged;
                return false;
              }
            }
            return true;
          },
      .end =
          [&](std::string_view name) {
            bool go = true;
            if (inlineDepth > 0 && depth == inlineDepth) {
              value = std::move(inlineText.text);
              inlineDepth = 0;
            } else if (inlineDepth > 0) {
              inlineText.End(name);
            } else if (cellDepth > 0 && depth == cellDepth) {
              go = endCell();
            } else {
              inValue = false;
            }
            --depth;
            return go;
          },
      .text =
          [&](std::string_view piece) {
            if (inlineDepth > 0) inlineText.Text(piece);
            else if (cellDepth > 0 && inValue) value += piece;
            return true;
          },
  });
  auto parse = ParseMember(*zip, sheetName, parser);
  if (reason) return {{}, reason};
  if (auto bad = ArchiveProblem(parse.status)) return {{}, bad};
  if (!parse.wellFormed) return {{}, kDamaged};
  SheetContent result;
  if (!cells.ToGrid(result.grid)) result.reason = kSheetTooLarge;
  return result;
}

namespace {

std::optional<int> RepeatCount(const XmlAttributes& attributes, std::string_view attribute) {
  std::string_view text = attributes.Get(attribute);
  if (text.empty()) return 1;
  int count = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
  if (error != std::errc() || count < 1) return std::nullopt;
  return count;
}

// The shown text of an OpenDocument cell: its paragraphs joined by line breaks, with the
// <text:s c="n"/> blanks, tabs and line breaks put back; annotations are left out.
struct OdsCellText {
  std::string text;
  int paragraphs = 0;
  int paragraphDepth = 0;  // depth of the open <p>, 0 outside
  int annotationDepth = 0;  // depth of the open <annotation>, 0 outside
  void Start(std::string_view name, const XmlAttributes& attributes, int depth) {
    if (annotationDepth > 0) return;
    if (name == "annotation") {
      annotationDepth = depth;
    } else if (name == "p") {
      if (paragraphs++ > 0) text += '\n';
      if (paragraphDepth == 0) paragraphDepth = depth;
    } else if (name == "s") {
      int count = 1;
      std::string_view c = attributes.Get("c");
      if (!c.empty()) std::from_chars(c.data(), c.data() + c.size(), count);
      text.append(std::size_t(std::clamp(count, 1, 1000)), ' ');
    } else if (name == "tab") {
      text += '\t';
    } else if (name == "line-break") {
      text += '\n';
    }
  }
  void End(int depth) {
    if (depth == annotationDepth) annotationDepth = 0;
    else if (depth == paragraphDepth) paragraphDepth = 0;
  }
  void Text(std::string_view piece) {
    if (annotationDepth == 0 && paragraphDepth > 0) text += piece;
  }
};

}  // namespace

SheetContent ReadOdsContent(const Bytes& bytes) {
  auto zip = ZipArchive::Open(bytes);
  if (!zip) return {{}, kDamaged};
  if (!zip->Has("content.xml")) return {{}, kNoSheet};

  SheetCells cells;
  const char* reason = nullptr;  // set by the handlers when they stop for a fault
  int depth = 0;
  int tableDepth = 0;  // depth of the first table, 0 before it
  int row = 0;       // the current row, from 1
  int column = 0;    // the last column used in the row
  int rowRepeat = 1;
  bool rowHasValues = false;
  std::vector<std::tuple<int, int, std::string>> rowCells;  // first column, repeat, text
  // The open cell.
  int cellDepth = 0;  // 0 outside a cell
  int cellRepeat = 1;
  std::string type;
  std::string value;
  OdsCellText cellText;

  auto fail = [&](const char* why) {
    reason = why;
    return false;
  };
  auto endCell = [&]() {
    cellDepth = 0;
    // Plain numbers as whole numbers without decimals; dates, amounts and percentages as shown.
    std::string text = type == "float" && !value.empty() ? NumberCellText(value) : std::move(cellText.text);
    int first = column + 1;
    column = int(std::min<long long>(10'000'000, (long long)first + cellRepeat - 1));
    if (text.empty()) return true;
    if (column > kMaxSheetColumns) return fail(kSheetTooLarge);
    rowHasValues = true;
    rowCells.emplace_back(first, cellRepeat, std::move(text));
    return true;
  };
  auto endRow = [&]() {
    // A repeated row with values is written once per repeat; empty repeats only move on.
    if (rowHasValues) {
      for (int r = 0; r < rowRepeat; ++r)
        for (const auto& [first, repeat, text] : rowCells)
          for (int c = 0; c < repeat; ++c)
            if (!cells.Add(row + r, first + c, text)) return fail(kSheetTooLarge);
    }
    // Far beyond the limit is as good as the limit; keeps the sums from overflowing.
    row = int(std::min<long long>(10'000'000, (long long)row + rowRepeat - 1));
    return true;
  };

  XmlParser parser({
      .start =
          [&](std::string_view name, const XmlAttributes& attributes) {
            ++depth;
            if (tableDepth == 0) {
              if (name == "table") tableDepth = depth;
              return true;
            }
            if (cellDepth > 0) {
              cellText.Start(name, attributes, depth);
            } else if (name == "table-row") {
              ++row;
              column = 0;
              auto repeat = RepeatCount(attributes, "number-rows-repeated");
              if (!repeat) return fail(kDamaged);
              rowRepeat = *repeat;
              rowHasValues = false;
              rowCells.clear();
            } else if (name == "table-cell" || name == "covered-table-cell") {
              auto repeat = RepeatCount(attributes, "number-columns-repeated");
              if (!repeat) return fail(kDamaged);
              cellRepeat = *repeat;
              type = attributes.Get("value-type");
              value = attributes.Get("value");
              cellText = {};
              cellDepth = depth;
            }
            return true;
          },
      .end =
          [&](std::string_view name) {
            bool go = true;
            if (tableDepth > 0) {
              if (depth == tableDepth) {
                go = false;  // only the first table counts
              } else if (cellDepth > 0 && depth == cellDepth) {
                go = endCell();
              } else if (cellDepth > 0) {
                cellText.End(depth);
              } else if (name == "table-row") {
                go = endRow();
              }
            }
            --depth;
            return go;
          },
      .text =
          [&](std::string_view piece) {
            if (cellDepth > 0) cellText.Text(piece);
            return true;
          },
  });
  auto parse = ParseMember(*zip, "content.xml", parser);
  if (reason) return {{}, reason};
  if (auto bad = ArchiveProblem(parse.status)) return {{}, bad};
  if (!parse.wellFormed) return {{}, kDamaged};
  if (tableDepth == 0) return {{}, kNoSheet};
  SheetContent result;
  if (!cells.ToGrid(result.grid)) result.reason = kSheetTooLarge;
  return result;
}

SheetReadResult ReadExcelSheet(const std::filesystem::path& file) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) return {{}, NoFileMessage(file)};
  auto size = std::filesystem::file_size(file, error);
  if (error) return {{}, ReadFailedMessage(file)};
  if (size > kMaxSpreadsheetFileBytes) return {{}, ImportFileTooLargeMessage(file)};
  auto bytes = ReadWholeFile(file);
  if (!bytes) return {{}, ReadFailedMessage(file)};
  SheetContent content;
  static const std::uint8_t kCompoundFile[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
  if (bytes->size() >= 8 && std::equal(kCompoundFile, kCompoundFile + 8, bytes->begin())) {
    content = ReadXlsContent(*bytes);
  } else if (auto zip = ZipArchive::Open(*bytes)) {
    if (zip->Has("xl/workbook.xml"))
      content = ReadXlsxContent(*bytes);
    else if (zip->Has("content.xml"))
      content = ReadOdsContent(*bytes);
    else
      content.reason = kNotSpreadsheet;
  } else {
    // A zip that breaks off (a cut download, a full disk) is a damaged spreadsheet, not another kind of file.
    content.reason = ZipArchive::LooksLikeZip(*bytes) ? kDamaged : kNotSpreadsheet;
  }
  if (!content.reason.empty()) return {{}, SheetUnreadableMessage(file, content.reason)};
  return {std::move(content.grid), {}};
}

std::string FileNotFoundMessage(const std::filesystem::path& file) {
  return "Ich habe die Datei " + file.string() + " nicht gefunden.\n\nDaher muss ich erst einmal abbrechen.";
}

std::string NoFileMessage(const std::filesystem::path& file) {
  std::error_code error;
  if (!std::filesystem::exists(file, error)) return FileNotFoundMessage(file);
  // The message names the folder, which a name typed on the command line may leave out.
  auto absolute = std::filesystem::absolute(file, error);
  return ReadFailedMessage(error ? file : absolute);
}

std::string SheetUnreadableMessage(const std::filesystem::path& file, const std::string& reason) {
  return "Ich kann die Tabelle " + file.filename().string() + " nicht einlesen: " + reason + ".\n\nIch breche ab.";
}

std::string ImportFileTooLargeMessage(const std::filesystem::path& file) {
  return "Die Datei " + file.filename().string() + " ist zu groß für einen Import (höchstens " +
         std::to_string(kMaxSpreadsheetFileBytes >> 20) + " MB).\n\nIch breche ab.";
}

std::string ImportTooManyRowsMessage(const std::filesystem::path& file) {
  return "Die Datei " + file.filename().string() +
         " hat zu viele Reihen oder Felder für einen Import (höchstens 100.000 Reihen und 1.000.000 Felder).\n\n"
         "Ich breche ab.";
}

}  // namespace kw
