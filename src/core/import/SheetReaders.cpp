#include "import/SheetReaders.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <system_error>
#include <tuple>
#include <vector>

#include "import/SheetCells.h"
#include "import/XmlStream.h"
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

// The member's text; problem becomes the reason when it is there but cannot be read (kept when set).
std::string ReadXmlMember(const ZipArchive& zip, const std::string& name, const char*& problem) {
  auto content = zip.Read(name);
  if (!content) {
    if (!problem && zip.Has(name)) problem = zip.TooLarge(name) ? kMemberTooLarge : kDamaged;
    return {};
  }
  return std::move(*content);
}

// Text of every <t> inside the current element (shared and inline strings); phonetic runs are
// skipped. Returns false on broken XML.
bool ReadStringItem(XmlStream& xml, std::string& out) {
  out.clear();
  int depth = xml.Depth();
  int phonetic = 0;
  bool inText = false;
  for (;;) {
    auto token = xml.Next();
    if (token == XmlStream::Token::Error || token == XmlStream::Token::Finished) return false;
    if (token == XmlStream::Token::Start) {
      if (xml.Name() == "rPh") ++phonetic;
      inText = xml.Name() == "t";
    } else if (token == XmlStream::Token::End) {
      if (xml.Depth() < depth) return true;
      if (xml.Name() == "rPh") --phonetic;
      inText = false;
    } else if (inText && phonetic == 0) {
      out += xml.Text();
    }
  }
}

std::string ResolveTarget(const std::string& target) {
  if (target.starts_with("/")) return target.substr(1);
  std::string path = "xl/" + target;
  // "xl/../x" never occurs in practice; "./" does.
  if (path.starts_with("xl/./")) path = "xl/" + path.substr(5);
  return path;
}

// The part name of the workbook's first sheet.
std::string FirstXlsxSheet(const ZipArchive& zip, const char*& problem) {
  std::string workbook = ReadXmlMember(zip, "xl/workbook.xml", problem);
  std::string relationId;
  XmlStream xml(workbook);
  for (auto token = xml.Next(); token == XmlStream::Token::Start || token == XmlStream::Token::End ||
                                token == XmlStream::Token::Text;
       token = xml.Next()) {
    if (token == XmlStream::Token::Start && xml.Name() == "sheet") {
      relationId = xml.Attribute("id");
      break;
    }
  }
  if (relationId.empty()) return "xl/worksheets/sheet1.xml";
  std::string rels = ReadXmlMember(zip, "xl/_rels/workbook.xml.rels", problem);
  XmlStream relations(rels);
  for (auto token = relations.Next(); token == XmlStream::Token::Start || token == XmlStream::Token::End ||
                                      token == XmlStream::Token::Text;
       token = relations.Next()) {
    if (token == XmlStream::Token::Start && relations.Name() == "Relationship" &&
        relations.Attribute("Id") == relationId)
      return ResolveTarget(relations.Attribute("Target"));
  }
  return "xl/worksheets/sheet1.xml";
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
  const char* problem = nullptr;
  std::vector<std::string> shared;
  if (zip->Has("xl/sharedStrings.xml")) {
    std::string strings = ReadXmlMember(*zip, "xl/sharedStrings.xml", problem);
    if (problem) return {{}, problem};
    XmlStream xml(strings);
    for (;;) {
      auto token = xml.Next();
      if (token == XmlStream::Token::Finished) break;
      if (token == XmlStream::Token::Error) return {{}, kDamaged};
      if (token == XmlStream::Token::Start && xml.Name() == "si") {
        std::string item;
        if (!ReadStringItem(xml, item)) return {{}, kDamaged};
        shared.push_back(std::move(item));
      }
    }
  }
  std::string sheetName = FirstXlsxSheet(*zip, problem);
  if (problem) return {{}, problem};
  if (!zip->Has(sheetName)) return {{}, kNoSheet};
  std::string sheet = ReadXmlMember(*zip, sheetName, problem);
  if (problem) return {{}, problem};

  SheetCells cells;
  XmlStream xml(sheet);
  int row = 0;
  int column = 0;
  for (;;) {
    auto token = xml.Next();
    if (token == XmlStream::Token::Finished) break;
    if (token == XmlStream::Token::Error) return {{}, kDamaged};
    if (token != XmlStream::Token::Start) continue;
    if (xml.Name() == "row") {
      std::string r = xml.Attribute("r");
      int number = 0;
      if (r.empty()) {
        number = row + 1;
      } else {
        auto [end, error] = std::from_chars(r.data(), r.data() + r.size(), number);
        if (error != std::errc() || end != r.data() + r.size() || number < 1) return {{}, kDamaged};
      }
      row = number;
      column = 0;
    } else if (xml.Name() == "c") {
      std::string ref = xml.Attribute("r");
      int refRow = row, refColumn = column + 1;
      if (!ref.empty() && !ParseCellReference(ref, refRow, refColumn)) return {{}, kDamaged};
      if (row == 0) row = refRow;
      column = refColumn;
      std::string type = xml.Attribute("t");
      // The cell's <v> (value or cached formula result) or <is> (inline string).
      std::string value;
      bool haveValue = false;
      int depth = xml.Depth();
      bool inValue = false;
      for (;;) {
        auto inner = xml.Next();
        if (inner == XmlStream::Token::Error || inner == XmlStream::Token::Finished) return {{}, kDamaged};
        if (inner == XmlStream::Token::End) {
          if (xml.Depth() < depth) break;
          inValue = false;
        } else if (inner == XmlStream::Token::Start) {
          if (xml.Name() == "v") {
            inValue = true;
            haveValue = true;
          } else if (xml.Name() == "is") {
            if (!ReadStringItem(xml, value)) return {{}, kDamaged};
            haveValue = true;
          }
        } else if (inValue) {
          value += xml.Text();
        }
      }
      if (!haveValue) continue;
      std::string text;
      if (type == "s") {
        std::size_t index = 0;
        auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), index);
        if (error != std::errc() || end != value.data() + value.size() || index >= shared.size())
          return {{}, kDamaged};
        text = shared[index];
      } else if (type == "b") {
        text = value == "1" ? "WAHR" : "FALSCH";
      } else if (type == "str" || type == "inlineStr" || type == "e") {
        text = value;
      } else {
        text = NumberCellText(value);
      }
      if (!cells.Add(refRow, refColumn, std::move(text))) return {{}, kSheetTooLarge};
    }
  }
  SheetContent result;
  if (!cells.ToGrid(result.grid)) result.reason = kSheetTooLarge;
  return result;
}

namespace {

// The shown text of an OpenDocument cell: its paragraphs joined by line breaks, with the
// <text:s c="n"/> blanks, tabs and line breaks put back.
bool ReadOdsCellText(XmlStream& xml, std::string& out) {
  out.clear();
  int depth = xml.Depth();
  int paragraphs = 0;
  int inAnnotation = 0;
  for (;;) {
    auto token = xml.Next();
    if (token == XmlStream::Token::Error || token == XmlStream::Token::Finished) return false;
    if (token == XmlStream::Token::End) {
      if (xml.Depth() < depth) return true;
      if (xml.Name() == "annotation") --inAnnotation;
      continue;
    }
    if (inAnnotation > 0 && !(token == XmlStream::Token::Start && xml.Name() == "annotation")) continue;
    if (token == XmlStream::Token::Text) {
      if (paragraphs > 0) out += xml.Text();
      continue;
    }
    std::string_view name = xml.Name();
    if (name == "annotation") {
      ++inAnnotation;
    } else if (name == "p") {
      if (paragraphs++ > 0) out += '\n';
    } else if (name == "s") {
      int count = 1;
      std::string c = xml.Attribute("c");
      if (!c.empty()) std::from_chars(c.data(), c.data() + c.size(), count);
      out.append(std::size_t(std::clamp(count, 1, 1000)), ' ');
    } else if (name == "tab") {
      out += '\t';
    } else if (name == "line-break") {
      out += '\n';
    }
  }
}

int RepeatCount(const XmlStream& xml, const char* attribute) {
  std::string text = xml.Attribute(attribute);
  if (text.empty()) return 1;
  int count = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
  if (error != std::errc() || count < 1) return -1;
  return count;
}

}  // namespace

SheetContent ReadOdsContent(const Bytes& bytes) {
  auto zip = ZipArchive::Open(bytes);
  if (!zip) return {{}, kDamaged};
  const char* problem = nullptr;
  std::string content = ReadXmlMember(*zip, "content.xml", problem);
  if (content.empty()) return {{}, problem ? problem : kNoSheet};

  SheetCells cells;
  XmlStream xml(content);
  bool inTable = false;
  int tableDepth = 0;
  int row = 0;       // the current row, from 1
  int column = 0;    // the last column used in the row
  int rowRepeat = 1;
  bool rowHasValues = false;
  std::vector<std::tuple<int, int, std::string>> rowCells;  // first column, repeat, text
  bool tableSeen = false;
  for (;;) {
    auto token = xml.Next();
    if (token == XmlStream::Token::Finished) break;
    if (token == XmlStream::Token::Error) return {{}, kDamaged};
    if (token == XmlStream::Token::End) {
      if (inTable && xml.Depth() < tableDepth) break;  // only the first table counts
      if (inTable && xml.Name() == "table-row") {
        // A repeated row with values is written once per repeat; empty repeats only move on.
        if (rowHasValues) {
          for (int r = 0; r < rowRepeat; ++r)
            for (const auto& [first, repeat, text] : rowCells)
              for (int c = 0; c < repeat; ++c)
                if (!cells.Add(row + r, first + c, text)) return {{}, kSheetTooLarge};
        }
        // Far beyond the limit is as good as the limit; keeps the sums from overflowing.
        row = int(std::min<long long>(10'000'000, (long long)row + rowRepeat - 1));
      }
      continue;
    }
    if (token != XmlStream::Token::Start) continue;
    std::string_view name = xml.Name();
    if (!inTable) {
      if (name == "table") {
        inTable = tableSeen = true;
        tableDepth = xml.Depth();
      }
      continue;
    }
    if (name == "table-row") {
      ++row;
      column = 0;
      rowRepeat = RepeatCount(xml, "number-rows-repeated");
      if (rowRepeat < 1) return {{}, kDamaged};
      rowHasValues = false;
      rowCells.clear();
    } else if (name == "table-cell" || name == "covered-table-cell") {
      int repeat = RepeatCount(xml, "number-columns-repeated");
      if (repeat < 1) return {{}, kDamaged};
      std::string type = xml.Attribute("value-type");
      std::string value = xml.Attribute("value");
      std::string text;
      if (!ReadOdsCellText(xml, text)) return {{}, kDamaged};
      // Plain numbers as whole numbers without decimals; dates, amounts and percentages as shown.
      if (type == "float" && !value.empty()) text = NumberCellText(value);
      int first = column + 1;
      column = int(std::min<long long>(10'000'000, (long long)first + repeat - 1));
      if (!text.empty()) {
        if (column > kMaxSheetColumns) return {{}, kSheetTooLarge};
        rowHasValues = true;
        rowCells.emplace_back(first, repeat, std::move(text));
      }
    }
  }
  if (!tableSeen) return {{}, kNoSheet};
  SheetContent result;
  if (!cells.ToGrid(result.grid)) result.reason = kSheetTooLarge;
  return result;
}

SheetReadResult ReadExcelSheet(const std::filesystem::path& file) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) return {{}, FileNotFoundMessage(file)};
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
