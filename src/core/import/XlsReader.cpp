// Excel 97-2003 files: the "Workbook" stream of an OLE compound file, read as BIFF8 records.
// Ours rather than libfreexl's: that library drops the cached results of formula cells (a sheet
// of numbers drawn by a formula would import empty) and reads TRUE and an error value alike as 1.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "common/Cp1252.h"
#include "common/LittleEndian.h"
#include "import/SheetCells.h"
#include "import/SheetReaders.h"

namespace kw {
namespace {

// The reason given for every structural defect in the compound file or the records, as opposed to
// the specific texts for encryption, old versions or a missing sheet.
constexpr const char* kDamaged = "sie ist beschädigt";
// Allocation-table markers: a chain ends at kEndOfChain, and meeting kFreeSector inside a chain
// makes Chain return no value.
constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr std::uint32_t kFreeSector = 0xFFFFFFFF;

// Reads two bytes little-endian with no bounds check, so each caller first makes sure they lie
// inside its buffer.
std::uint16_t U16(const std::uint8_t* p) { return std::uint16_t(p[0] | (p[1] << 8)); }

// The compound file's streams. Every chain is followed at most as many steps as there are
// sectors, so a loop in a damaged allocation table ends.
class CompoundFile {
 public:
  // Only a reference to the bytes is kept, so they must outlive the object; everything else is
  // filled in by Stream.
  explicit CompoundFile(const Bytes& bytes) : b_(bytes) {}

  // Reads the header, builds the whole allocation table, walks the directory and returns the first
  // stream entry named wanted. fat_ is appended to, not cleared, and ReadXlsContent builds a new
  // CompoundFile for each lookup.
  std::optional<std::string> Stream(const std::u16string& wanted, std::string& reason) {
    if (b_.size() < 512) return Fail(reason);
    std::uint16_t shift = U16(&b_[0x1E]);
    std::uint16_t miniShift = U16(&b_[0x20]);
    // Only 512- and 4096-byte sectors are accepted, and the mini shift must be 6 because MiniChain
    // works in 64-byte mini sectors.
    if ((shift != 9 && shift != 12) || miniShift != 6) return Fail(reason);
    sectorSize_ = std::size_t(1) << shift;
    // Example: a 1,536-byte file with 512-byte sectors gives (1536 + 511) / 512 = 3, minus the
    // header's room, so sectors 0 and 1 at offsets 512 and 1024.
    sectorCount_ = (b_.size() + sectorSize_ - 1) / sectorSize_;
    if (sectorCount_ > 0) --sectorCount_;  // the header takes the first sector's room

    // The allocation table: its sector numbers from the header, then from the extension chain.
    std::uint32_t fatSectors = GetU32(&b_[0x2C]);
    // Each table sector is itself a file sector, so a larger count cannot be true; the check also
    // bounds the allocation below.
    if (fatSectors > sectorCount_) return Fail(reason);
    std::vector<std::uint32_t> fatList;
    // Up to 109 sector numbers stand in the header from 0x4C, ending exactly at byte 512 (0x4C +
    // 109 * 4).
    for (std::uint32_t i = 0; i < 109 && fatList.size() < fatSectors; ++i) fatList.push_back(GetU32(&b_[0x4C + 4 * i]));
    std::uint32_t extension = GetU32(&b_[0x44]);
    for (std::size_t steps = 0; fatList.size() < fatSectors; ++steps) {
      const std::uint8_t* sector = Sector(extension);
      if (!sector || steps > sectorCount_) return Fail(reason);
      // An extension sector holds sectorSize/4 - 1 numbers (127 for 512-byte sectors), and its
      // last slot names the next extension sector.
      std::size_t perSector = sectorSize_ / 4 - 1;
      for (std::size_t i = 0; i < perSector && fatList.size() < fatSectors; ++i) fatList.push_back(GetU32(sector + 4 * i));
      extension = GetU32(sector + 4 * perSector);
    }
    for (std::uint32_t s : fatList) {
      const std::uint8_t* sector = Sector(s);
      if (!sector) return Fail(reason);
      // fat_[n] is the sector that follows sector n; each table sector adds sectorSize/4 entries.
      for (std::size_t i = 0; i < sectorSize_ / 4; ++i) fat_.push_back(GetU32(sector + 4 * i));
    }

    auto directory = Chain(fat_, GetU32(&b_[0x30]), std::size_t(-1));
    if (!directory) return Fail(reason);
    std::optional<std::uint32_t> miniStart;
    std::uint64_t miniSize = 0;
    // Directory entries are 128 bytes each; a partial entry at the end is ignored.
    for (std::size_t at = 0; at + 128 <= directory->size(); at += 128) {
      const auto* entry = reinterpret_cast<const std::uint8_t*>(directory->data() + at);
      std::size_t nameBytes = U16(entry + 0x40);
      std::uint8_t type = entry[0x42];
      // The name length counts bytes including a UTF-16 terminator, so the loop takes (nameBytes -
      // 2) / 2 units: 18 for "Workbook" gives 8.
      if (nameBytes > 64 || nameBytes < 2) continue;
      std::u16string name;
      for (std::size_t i = 0; i + 2 <= nameBytes - 2; i += 2) name += char16_t(U16(entry + i));
      std::uint32_t start = GetU32(entry + 0x74);
      std::uint64_t size = GetU32(entry + 0x78);
      // The type-5 entry's start and size locate the mini stream that holds small streams.
      if (type == 5) {
        miniStart = start;
        miniSize = size;
      } else if (type == 2 && name == wanted) {
        // A declared size beyond the file length is refused before any chain is read.
        if (size > b_.size()) return Fail(reason);
        if (size < GetU32(&b_[0x38])) {
          // Small streams live in the mini stream, in 64-byte sectors of their own table.
          if (!miniStart || miniSize > b_.size()) return Fail(reason);
          auto mini = Chain(fat_, *miniStart, miniSize);
          if (!mini) return Fail(reason);
          std::vector<std::uint32_t> miniFat;
          std::uint32_t miniFatCount = GetU32(&b_[0x40]);
          if (miniFatCount > sectorCount_) return Fail(reason);
          // The mini table is an ordinary chain starting at the sector named at 0x3C, miniFatCount
          // sectors long, with 4-byte entries.
          auto miniFatBytes = Chain(fat_, GetU32(&b_[0x3C]), std::size_t(miniFatCount) * sectorSize_);
          if (!miniFatBytes) return Fail(reason);
          for (std::size_t i = 0; i + 4 <= miniFatBytes->size(); i += 4)
            miniFat.push_back(GetU32(reinterpret_cast<const std::uint8_t*>(miniFatBytes->data() + i)));
          return MiniChain(*mini, miniFat, start, size, reason);
        }
        auto stream = Chain(fat_, start, size);
        if (!stream) return Fail(reason);
        return stream;
      }
    }
    // Reached only when no stream entry has the wanted name, which lets ReadXlsContent try another
    // name.
    reason = kNotSpreadsheet;
    return std::nullopt;
  }

 private:
  std::optional<std::string> Fail(std::string& reason) {
    reason = kDamaged;
    return std::nullopt;
  }
  // Sector n starts at (n + 1) * sectorSize_ because the header takes the first sector's room;
  // null when out of range or cut off by the end of the file.
  const std::uint8_t* Sector(std::uint32_t number) const {
    if (number >= sectorCount_) return nullptr;
    std::size_t at = (std::size_t(number) + 1) * sectorSize_;
    if (at + sectorSize_ > b_.size()) return nullptr;
    return &b_[at];
  }
  // The sectors of a chain, cut to size (size -1: the whole chain).
  std::optional<std::string> Chain(const std::vector<std::uint32_t>& table, std::uint32_t start, std::size_t size) {
    // Whole sectors are appended until size bytes are gathered, then trimmed: size 1000 with
    // 512-byte sectors reads 1024 and cuts to 1000. A chain that ends short of size gives no
    // value.
    std::string out;
    std::uint32_t sector = start;
    for (std::size_t steps = 0; sector != kEndOfChain; ++steps) {
      if (size != std::size_t(-1) && out.size() >= size) break;
      const std::uint8_t* data = Sector(sector);
      if (!data || steps > sectorCount_ || sector >= table.size()) return std::nullopt;
      out.append(reinterpret_cast<const char*>(data), sectorSize_);
      sector = table[sector];
      // A free successor gives no value even when enough bytes were already appended, since this
      // test follows the append.
      if (sector == kFreeSector) return std::nullopt;
    }
    if (size != std::size_t(-1)) {
      if (out.size() < size) return std::nullopt;
      out.resize(size);
    }
    return out;
  }
  std::optional<std::string> MiniChain(const std::string& mini, const std::vector<std::uint32_t>& miniFat,
                                       std::uint32_t start, std::size_t size, std::string& reason) {
    std::string out;
    std::uint32_t sector = start;
    // The end marker exceeds any mini table index, so a chain that ends before size fails the
    // index check; steps beyond the table size mean a loop.
    for (std::size_t steps = 0; out.size() < size; ++steps) {
      std::size_t at = std::size_t(sector) * 64;
      if (sector >= miniFat.size() || at + 64 > mini.size() || steps > miniFat.size()) return Fail(reason);
      out.append(mini, at, 64);
      sector = miniFat[sector];
    }
    out.resize(size);
    return out;
  }

  const Bytes& b_;
  std::size_t sectorSize_ = 512;
  std::size_t sectorCount_ = 0;
  // The whole allocation table, shared by every Chain call that Stream makes.
  std::vector<std::uint32_t> fat_;
};

// data views the stream string and is valid only while that string lives.
struct Record {
  std::uint16_t type = 0;
  std::string_view data;
};

// The records of the stream from an offset, with each record's CONTINUE records kept apart (the
// strings of the shared string table need their boundaries).
class RecordReader {
 public:
  // at is an absolute offset in the stream, so the sheet offset from the globals is passed as it
  // stands.
  RecordReader(std::string_view stream, std::size_t at) : s_(stream), at_(at) {}
  // A record is a 2-byte type, a 2-byte length and that many data bytes; a header or body cut
  // short by the end of the stream gives no value.
  std::optional<Record> Next() {
    if (at_ + 4 > s_.size()) return std::nullopt;
    auto* p = reinterpret_cast<const std::uint8_t*>(s_.data() + at_);
    Record record{U16(p), {}};
    std::size_t length = U16(p + 2);
    if (at_ + 4 + length > s_.size()) return std::nullopt;
    record.data = s_.substr(at_ + 4, length);
    at_ += 4 + length;
    return record;
  }
  // Gives 0 at the end, a type no caller looks for, so lookahead loops stop there.
  std::uint16_t PeekType() const {
    if (at_ + 4 > s_.size()) return 0;
    return U16(reinterpret_cast<const std::uint8_t*>(s_.data() + at_));
  }

 private:
  std::string_view s_;
  std::size_t at_;
};

// Reads BIFF8 unicode strings from a record and its CONTINUE records.
class StringCursor {
 public:
  // The pieces are a record's data and its CONTINUE bodies in order; reads cross between them
  // except where String expects a new flags byte.
  explicit StringCursor(std::vector<std::string_view> pieces) : pieces_(std::move(pieces)) {}
  bool Byte(std::uint8_t& out) {
    if (!Advance()) return false;
    out = std::uint8_t(pieces_[piece_][at_++]);
    return true;
  }
  bool U16Value(std::uint16_t& out) {
    std::uint8_t lo, hi;
    if (!Byte(lo) || !Byte(hi)) return false;
    out = std::uint16_t(lo | (hi << 8));
    return true;
  }
  bool U32Value(std::uint32_t& out) {
    std::uint16_t lo, hi;
    if (!U16Value(lo) || !U16Value(hi)) return false;
    out = lo | (std::uint32_t(hi) << 16);
    return true;
  }
  // Fails when the pieces run out before count bytes are skipped.
  bool Skip(std::size_t count) {
    while (count > 0) {
      if (!Advance()) return false;
      std::size_t step = std::min(count, pieces_[piece_].size() - at_);
      at_ += step;
      count -= step;
    }
    return true;
  }
  // cch characters after the flags byte; a piece boundary inside the characters brings a new flags
  // byte that says whether the rest is 8 or 16 bits wide.
  bool String(std::string& out) {
    // After the 16-bit count and flags byte come a run count when flag 0x08 is set and an
    // extension length when 0x04 is set; flag 0x01 selects 16-bit characters.
    out.clear();
    std::uint16_t count;
    std::uint8_t flags;
    if (!U16Value(count) || !Byte(flags)) return false;
    std::uint16_t runs = 0;
    std::uint32_t extension = 0;
    if ((flags & 0x08) && !U16Value(runs)) return false;
    if ((flags & 0x04) && !U32Value(extension)) return false;
    bool wide = flags & 0x01;
    for (std::uint16_t i = 0; i < count; ++i) {
      // Checked before each character only, so a piece that ends between characters brings the new
      // flags byte.
      if (at_ >= pieces_[piece_].size()) {
        if (++piece_ >= pieces_.size()) return false;
        at_ = 0;
        std::uint8_t more;
        if (!Byte(more)) return false;
        wide = more & 0x01;
      }
      std::uint32_t c;
      if (wide) {
        std::uint16_t unit;
        if (!U16Value(unit)) return false;
        c = unit;
        // A high surrogate with a unit after it is joined: D83D DE00 gives 0x10000 + (0x3D << 10)
        // + 0x200 = 0x1F600.
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < count) {
          std::uint16_t low;
          if (!U16Value(low)) return false;
          ++i;
          c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
        }
      } else {
        std::uint8_t byte;
        if (!Byte(byte)) return false;
        c = byte;
      }
      AppendUtf8(out, c);
    }
    // Runs are 4 bytes each and the extension block is skipped whole, leaving the cursor at the
    // next string.
    return Skip(std::size_t(runs) * 4) && Skip(extension);
  }

 private:
  bool Advance() {
    while (piece_ < pieces_.size() && at_ >= pieces_[piece_].size()) {
      ++piece_;
      at_ = 0;
    }
    return piece_ < pieces_.size();
  }
  std::vector<std::string_view> pieces_;
  std::size_t piece_ = 0;
  std::size_t at_ = 0;
};

// Eight little-endian bytes are copied bit for bit into a double, avoiding an unaligned or
// aliasing read.
double ReadDouble(const char* p) {
  std::uint64_t bits = GetU64(reinterpret_cast<const std::uint8_t*>(p));
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// Bit 1 set: a signed integer in the upper 30 bits; clear: those bits become the top of a double,
// the rest zero. Bit 0 divides by 100: 3003 >> 2 = 750, 750 / 100 = 7.5.
double DecodeRk(std::uint32_t rk) {
  double value;
  if (rk & 2) {
    value = double(std::int32_t(rk) >> 2);
  } else {
    std::uint64_t bits = std::uint64_t(rk & 0xFFFFFFFC) << 32;
    std::memcpy(&value, &bits, sizeof value);
  }
  return (rk & 1) ? value / 100 : value;
}

// Unknown codes fall to "#NV".
const char* kErrorTexts(std::uint8_t code) {
  switch (code) {
    case 0x00: return "#NULL!";
    case 0x07: return "#DIV/0!";
    case 0x0F: return "#WERT!";
    case 0x17: return "#BEZUG!";
    case 0x1D: return "#NAME?";
    case 0x24: return "#ZAHL!";
    default: return "#NV";
  }
}

}  // namespace

SheetContent ReadXlsContent(const Bytes& bytes) {
  std::string reason;
  CompoundFile file(bytes);
  auto stream = file.Stream(u"Workbook", reason);
  if (!stream) {
    // When Workbook is missing, a fresh CompoundFile looks for Book, whose presence marks a file
    // from before Excel 97; reason then holds that second lookup's result.
    if (reason == kNotSpreadsheet && CompoundFile(bytes).Stream(u"Book", reason))
      return {{}, "sie stammt aus einer Excel-Version vor 97"};
    return {{}, reason};
  }

  // Workbook globals: the version, the first sheet's position and the shared strings.
  RecordReader globals(*stream, 0);
  auto bof = globals.Next();
  // The first record must be the beginning record with at least 4 bytes; any version word other
  // than 0x0600 is reported as pre-97.
  if (!bof || bof->type != 0x0809 || bof->data.size() < 4) return {{}, kDamaged};
  if (U16(reinterpret_cast<const std::uint8_t*>(bof->data.data())) != 0x0600)
    return {{}, "sie stammt aus einer Excel-Version vor 97"};
  std::optional<std::uint32_t> sheetOffset;
  std::vector<std::string> shared;
  // The globals end at the 0x000A record or the end of the stream; an encryption record ends the
  // read at once.
  for (auto record = globals.Next(); record && record->type != 0x000A; record = globals.Next()) {
    const auto* p = reinterpret_cast<const std::uint8_t*>(record->data.data());
    if (record->type == 0x002F) return {{}, "sie ist verschlüsselt"};
    // The first position record whose byte 5 is 0 wins; its first four bytes give the sheet's
    // absolute offset in the stream.
    if (record->type == 0x0085 && record->data.size() >= 6 && !sheetOffset) {
      if (p[5] == 0) sheetOffset = GetU32(p);  // worksheets only, not charts or macro sheets
    } else if (record->type == 0x00FC && record->data.size() >= 8) {
      // The first 8 bytes hold two counts, the unique one at offset 4; the strings follow and may
      // run on into the CONTINUE records gathered here.
      std::vector<std::string_view> pieces{record->data.substr(8)};
      while (globals.PeekType() == 0x003C) {
        auto more = globals.Next();
        if (!more) return {{}, kDamaged};
        pieces.push_back(more->data);
      }
      std::uint32_t unique = GetU32(p + 4);
      StringCursor cursor(std::move(pieces));
      std::string text;
      for (std::uint32_t i = 0; i < unique && cursor.String(text); ++i) shared.push_back(text);
      // Fewer strings than the unique count means the table ran out; LABELSST indices are later
      // checked against this vector.
      if (shared.size() != unique) return {{}, kDamaged};
    }
  }
  if (!sheetOffset) return {{}, "sie enthält kein Tabellenblatt"};

  RecordReader sheet(*stream, *sheetOffset);
  bof = sheet.Next();
  if (!bof || bof->type != 0x0809) return {{}, kDamaged};
  SheetCells cells;
  // Record rows and columns count from 0, so +1 gives the grid layout SheetReadResult describes; a
  // false from Add stops the loop and becomes kSheetTooLarge.
  auto add = [&](const std::uint8_t* p, std::string text) { return cells.Add(U16(p) + 1, U16(p + 2) + 1, std::move(text)); };
  bool ok = true;
  bool ended = false;
  while (ok) {
    auto record = sheet.Next();
    // A truncated record ends the loop before the end record, so the sheet is reported damaged
    // below.
    if (!record) break;
    const std::string_view d = record->data;
    const auto* p = reinterpret_cast<const std::uint8_t*>(d.data());
    switch (record->type) {
      case 0x000A:
        ended = true;
        break;
      case 0x00FD:  // LABELSST
        if (d.size() < 10) return {{}, kDamaged};
        if (GetU32(p + 6) >= shared.size()) return {{}, kDamaged};
        ok = add(p, shared[GetU32(p + 6)]);
        break;
      case 0x0203:  // NUMBER
        if (d.size() < 14) return {{}, kDamaged};
        // The double follows row, column and format index (6 bytes), hence the 14-byte minimum.
        ok = add(p, SheetNumberText(ReadDouble(d.data() + 6)));
        break;
      case 0x027E:  // RK
        if (d.size() < 10) return {{}, kDamaged};
        ok = add(p, SheetNumberText(DecodeRk(GetU32(p + 6))));
        break;
      case 0x00BD: {  // MULRK: row, first column, (xf, rk)..., last column
        // Example: three cells take 4 + 3 * 6 + 2 = 24 bytes, (24 - 6) % 6 is 0, and the loop
        // visits at = 4, 10, 16; the trailing last column is not read.
        if (d.size() < 6 || (d.size() - 6) % 6 != 0) return {{}, kDamaged};
        int row = U16(p) + 1;
        int column = U16(p + 2) + 1;
        for (std::size_t at = 4; ok && at + 6 <= d.size() - 2; at += 6, ++column)
          ok = cells.Add(row, column, SheetNumberText(DecodeRk(GetU32(p + at + 2))));
        break;
      }
      case 0x0204: {  // LABEL
        if (d.size() < 9) return {{}, kDamaged};
        StringCursor cursor({d.substr(6)});
        std::string text;
        if (!cursor.String(text)) return {{}, kDamaged};
        ok = add(p, std::move(text));
        break;
      }
      case 0x0006: {  // FORMULA: the cached result
        if (d.size() < 20) return {{}, kDamaged};
        const std::uint8_t* result = p + 6;
        // The 8-byte result is a double unless its last two bytes are 0xFFFF; then byte 0 gives
        // the kind and byte 2 the boolean or error value.
        if (U16(result + 6) != 0xFFFF) {
          ok = add(p, SheetNumberText(ReadDouble(d.data() + 6)));
        } else if (result[0] == 0) {  // text, in the STRING record that follows
          std::string text;
          // Without a following STRING record the text stays empty and the cell is still added.
          if (sheet.PeekType() == 0x0207) {
            auto next = sheet.Next();
            if (!next) return {{}, kDamaged};
            std::vector<std::string_view> pieces{next->data};
            while (sheet.PeekType() == 0x003C) {
              auto more = sheet.Next();
              if (!more) return {{}, kDamaged};
              pieces.push_back(more->data);
            }
            StringCursor cursor(std::move(pieces));
            if (!cursor.String(text)) return {{}, kDamaged};
          }
          ok = add(p, std::move(text));
        } else if (result[0] == 1) {
          ok = add(p, result[2] ? "WAHR" : "FALSCH");
        } else if (result[0] == 2) {
          ok = add(p, kErrorTexts(result[2]));
        }
        // A result of any other kind adds no cell.
        break;
      }
      case 0x0205:  // BOOLERR
        if (d.size() < 8) return {{}, kDamaged};
        // Byte 6 is the value and byte 7 says whether it is an error code or a boolean.
        ok = add(p, p[7] ? std::string(kErrorTexts(p[6])) : std::string(p[6] ? "WAHR" : "FALSCH"));
        break;
      default:
        break;
    }
    // Stops at the sheet's end record so the records after it in the stream are not read.
    if (ended) break;
  }
  // Checked first because a false from Add also leaves ended unset.
  if (!ok) return {{}, kSheetTooLarge};
  if (!ended) return {{}, kDamaged};
  SheetContent result;
  // ToGrid can still refuse the gathered cells, also reported as too large.
  if (!cells.ToGrid(result.grid)) result.reason = kSheetTooLarge;
  return result;
}

}  // namespace kw
