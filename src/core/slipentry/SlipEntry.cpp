/*
 * Holds the slip entry rules and SlipCenter, which owns every slip tab's TTippE, its row buffer,
 * the GN and GS tables and the ticket list. Crossing functions keep ZahlAnz, the system choice and
 * the gauge in step. Transfer checks the slip, rebuilds the slip's buffer rows and its TGetippt,
 * then updates the table of its kind. sent_ stores the entry state at each transfer or
 * AdoptTicket, so that IsPending can detect later edits. A slip position is its number minus one
 * and indexes both slips and entries.
 */
#include "slipentry/SlipEntry.h"

#include <algorithm>

#include "settings/SettingsTables.h"
#include "systems/SlipSystems.h"

namespace kw {

namespace {

bool ValidNormalBox(int box) { return box >= 1 && box <= kMaxNormalBoxes; }
bool ValidSystemBox(int box) { return box >= 1 && box <= kMaxSystemBoxes; }
bool ValidNumber(int n) { return n >= 1 && n <= 49; }

// 0 for anything IsSlipSystem rejects, including 0, so a box holding numbers without a system
// never matches in CheckSlipBoxes.
int SystemCount(int system) { return IsSlipSystem(system) ? ScheinSysteme()[std::size_t(system)].z : 0; }

// Steps by the lead byte's sequence length (1 below 0x80, 2 below 0xE0, 3 below 0xF0, else 4); the
// min cuts a sequence truncated at the end. "Müller" with 3 characters gives "Mül", 4 bytes.
std::string Utf8Prefix(const std::string& text, std::size_t characters) {
  std::size_t i = 0, count = 0;
  while (i < text.size() && count < characters) {
    const auto c = static_cast<unsigned char>(text[i]);
    i += c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    ++count;
  }
  return text.substr(0, std::min(i, text.size()));
}

std::size_t Utf8Length(const std::string& text) {
  std::size_t n = 0;
  // Counts every byte that is not a continuation byte 10xxxxxx, one per character: "Glück" is 6
  // bytes and 5 characters.
  for (unsigned char c : text) n += (c & 0xC0) != 0x80;
  return n;
}

}  // namespace

// A crossed number is toggled off without any count check; a new cross is refused once the box
// holds six.
CrossResult CrossNormal(TTippE& e, int box, int number) {
  if (!ValidNormalBox(box) || !ValidNumber(number)) return CrossResult::Unchanged;
  auto& set = e.gewaehlt[std::size_t(box)];
  auto& count = e.ZahlAnz[std::size_t(box)];
  if (Contains(set, number)) {
    set = Without(set, number);
    --count;
    return CrossResult::Removed;
  }
  if (count >= 6) return CrossResult::Unchanged;
  set = With(set, number);
  ++count;
  return CrossResult::Crossed;
}

CrossResult CrossSystem(TTippE& e, SystemGauge& gauge, int box, int number) {
  if (!ValidSystemBox(box) || !ValidNumber(number)) return CrossResult::Unchanged;
  auto& set = e.gewaehlt[std::size_t(box)];
  auto& count = e.ZahlAnz[std::size_t(box)];
  CrossResult result;
  // Taking a cross away needs no system: the box may have lost its system while it held numbers.
  if (Contains(set, number)) {
    set = Without(set, number);
    --count;
    result = CrossResult::Removed;
  } else {
    // The gauge maximum still at kNoSystemGauge means the box has no system, so a new cross is
    // refused with a distinct result.
    if (gauge.maximum == kNoSystemGauge) return CrossResult::NeedsSystem;
    if (count >= gauge.maximum) return CrossResult::Unchanged;
    set = With(set, number);
    ++count;
    result = CrossResult::Crossed;
  }
  // After a removal brings the count down to the system's size, the too-high flag and red bar
  // clear, e.g. a 7-number system with 9 crosses stays red at 8 and clears at 7.
  if (count <= gauge.maximum) {
    e.ZuHoch[std::size_t(box)] = false;
    gauge.red = false;
  }
  // While the box is still flagged too high, progress keeps the value ChooseSystem gave it.
  if (!e.ZuHoch[std::size_t(box)]) gauge.progress = count;
  return result;
}

void ChooseSystem(TTippE& e, SystemGauge& gauge, int box, int system, bool checked) {
  if (!ValidSystemBox(box)) return;
  // An unchecked box has no system: keeping it would transfer a system the screen no longer shows.
  e.SysWahl[std::size_t(box)] = checked ? system : 0;
  // Only a checked box with a valid system gets its number count as maximum; everything else shows
  // the no-system gauge.
  gauge.maximum = checked && IsSlipSystem(system) ? SystemCount(system) : kNoSystemGauge;
  // Judged anew on every change, so a system that fits again clears the red bar.
  const int count = e.ZahlAnz[std::size_t(box)];
  const bool tooMany = gauge.maximum != kNoSystemGauge && count > gauge.maximum;
  gauge.red = tooMany;
  e.ZuHoch[std::size_t(box)] = tooMany;
  gauge.progress = count;
}

// Two untransferred slips with unsaved tickets give two lines, a blank line and the question;
// nothing pending gives an empty string.
std::string CloseQuestion(int untransferredSlips, bool unsavedTickets) {
  std::string text;
  if (untransferredSlips == 1)
    text = "Ein Spielschein ist noch nicht in die Tabelle übertragen.";
  else if (untransferredSlips > 1)
    text = std::to_string(untransferredSlips) + " Spielscheine sind noch nicht in die Tabelle übertragen.";
  if (unsavedTickets) {
    if (!text.empty()) text += "\n";
    text += "Die übertragenen Spielscheine sind noch nicht gespeichert.";
  }
  return text.empty() ? text : text + "\n\nTrotzdem schließen?";
}

// Positions 1..9 form row 1 and 10..18 form row 2. A row 2 value is shifted by
// kReducedSlipSystemCount, so value 3 there offers system kReducedSlipSystemCount + 3. A break
// ends only its own row: offers 1, 2, 0 in row 1 yield positions 1 and 2, and row 2 is still read.
std::vector<SystemOffer> OfferedSystems(const std::array<int, kSystemOfferCount>& offers) {
  std::vector<SystemOffer> out;
  for (int row = 1; row <= 2; ++row) {
    for (int column = 1; column <= kOffersPerRow; ++column) {
      const int position = kOffersPerRow * (row - 1) + column;
      const int v = offers[std::size_t(position - 1)];
      if (v < 1) break;
      const int system = v + kReducedSlipSystemCount * (row - 1);
      if (!IsSlipSystem(system)) break;  // a foreign value offers nothing after it either
      out.push_back({position, row, column, system});
    }
  }
  return out;
}

int NormalBoxCount(int optionIndex) {
  const auto& counts = NormalBoxCounts();
  // An index outside the table falls back to the table's second entry.
  return optionIndex >= 0 && optionIndex < int(counts.size()) ? counts[std::size_t(optionIndex)] : counts[1];
}

int SystemBoxCount(int optionIndex) {
  const auto& counts = SystemBoxCounts();
  return optionIndex >= 0 && optionIndex < int(counts.size()) ? counts[std::size_t(optionIndex)] : counts[1];
}

// Boxes are split over two rows: 10 gives 5 columns and 13 gives 7. A result below 4 is raised to
// 5, so 5 boxes give 3 and then 5, while 7 boxes give 4. The cap is half of kMaxNormalBoxes.
int NormalSlipColumns(int boxes) {
  int b = (boxes + 1) / 2;
  if (b < 4) b = 5;
  return std::min(b, kMaxNormalBoxes / 2);
}

std::string CheckGameNumber(const SlipChoices& c) {
  const std::size_t length = Utf8Length(c.spiel77);
  // rg1 0 means SPIEL 77 is played and needs exactly 7 characters; rg2 0 (SUPER 6) needs more than
  // 5, so "123456" passes only the second.
  if (c.rg1 == 0 && length != 7) return kGameNumberMessage77;
  if (c.rg2 == 0 && length <= 5) return kGameNumberMessage6;
  return {};
}

// 0 when neither day is chosen, which Transfer refuses.
int DrawDayCode(bool saturday, bool wednesday) { return (saturday ? 1 : 0) + (wednesday ? 2 : 0); }

std::string CheckSlipBoxes(const TTippE& e, int boxes, bool isNormal) {
  // A normal slip is refused as soon as any box holds 1..5 numbers, before looking for a complete
  // box; an empty box is allowed.
  if (isNormal) {
    bool complete = false;
    for (int b = 1; b <= std::min(boxes, kMaxNormalBoxes); ++b) {
      const int n = e.ZahlAnz[std::size_t(b)];
      if (n >= 1 && n <= 5) return kForgottenNumberMessage;
      complete = complete || n == 6;
    }
    return complete ? std::string() : kNoCompleteBoxMessage;
  }
  bool any = false;
  for (int b = 1; b <= std::min(boxes, kMaxSystemBoxes); ++b) {
    const int n = e.ZahlAnz[std::size_t(b)];
    // A system box with crosses must hold exactly its system's count; with no system the count is
    // 0 and any cross is refused.
    if (n > 0 && n != SystemCount(e.SysWahl[std::size_t(b)])) return kSystemForgottenMessage;
    any = any || n > 0;
  }
  return any ? std::string() : kNoSystemBoxMessage;
}

std::string DayCodeText(int code) {
  switch (code) {
    case 1: return "Sa.";
    case 2: return "Mi.";
    case 3: return "Sa. + Mi.";
    default: return {};
  }
}

// Any index other than 0 gives "nein".
std::string YesNoText(int index) { return index == 0 ? "ja" : "nein"; }

std::vector<std::string> NormalTableHeadings() {
  std::vector<std::string> h{"Nr.", "Spielschein"};
  for (int i = 1; i <= 6; ++i) h.push_back("Zahl " + std::to_string(i));
  for (const char* s : {"SPIEL 77", "SPIEL 77 gew.", "SUPER 6 gew.", "Veranst.-Tage", "Tippgemeinschaft"}) h.push_back(s);
  return h;
}

std::vector<std::string> SystemTableHeadings() {
  std::vector<std::string> h{"Nr.", "Spielschein", "Name", "Zahlen", "Reihen"};
  for (int i = 1; i <= kMaxSystemNumbers; ++i) h.push_back(std::to_string(i));
  for (const char* s : {"SPIEL 77", "77 x", "6 x", "V.-Tage", "Tippgemeinschaft"}) h.push_back(s);
  return h;
}

std::string SystemLegendText() {
  return "Legende: 77 x = SPIEL 77 gewählt,  6 x = SUPER 6 gewählt,  V.-Tage = Veranstaltungstage (Mi., Sa.)";
}

// Rows from counter onward are replaced and any beyond the new end are dropped by the resize, so
// counter must equal the number of rows to keep. Each row is padded or cut to the table's column
// count.
void RowTable::AppendSlipRows(const std::vector<TableRow>& buffer) {
  rows.resize(std::size_t(counter) + buffer.size());
  for (std::size_t k = 0; k < buffer.size(); ++k) {
    TableRow row = buffer[k];
    row.resize(std::size_t(columns));
    rows[std::size_t(counter) + k] = std::move(row);
  }
  counter += int(buffer.size());
}

// Scans data rows from row 1 and stops at the first row with an empty first cell, or once a row
// reaches column 30 or 31. For example, first empty columns 17 and 20 give 20, and no data rows
// give 12.
int NarrowColumnsFrom(const RowTable& gs) {
  int largest = kFirstNarrowCandidate - 1;
  for (std::size_t r = 1; r < gs.rows.size() && largest < kLastNumberColumn; ++r) {
    const TableRow& row = gs.rows[r];
    if (row.empty() || row[0].empty()) break;
    int firstEmpty = kLastNumberColumn + 1;
    for (int c = kFirstNarrowCandidate; c <= kLastNumberColumn; ++c) {
      if (std::size_t(c) >= row.size() || row[std::size_t(c)].empty()) {
        firstEmpty = c;
        break;
      }
    }
    largest = std::max(largest, firstEmpty);
  }
  return std::max(largest, kFirstNarrowCandidate);
}

std::string SyndicateText(int tgnr, const SyndicateNames& syndicates) {
  // A syndicate number below 1 means the ticket belongs to none.
  if (tgnr < 1) return "Kein TG-Schein";
  const auto it = syndicates.find(tgnr);
  return it == syndicates.end() ? std::string() : it->second;
}

RestoredSlip RestoreTicket(const TGetippt& t, int normalOptionBoxes, const SyndicateNames& syndicates) {
  RestoredSlip out;
  out.choices.caption = t.name;
  out.choices.syndicate = SyndicateText(t.TGNR, syndicates);
  out.choices.spiel77 = t.spiel77;
  // The stored bytes hold the radio index itself, 0 meaning played, so this mirrors Transfer.
  out.choices.rg1 = t.j77 == 0 ? 0 : 1;
  out.choices.rg2 = t.j6 == 0 ? 0 : 1;
  // Codes outside 1..3 leave both days unset and daysGiven false, so the caller keeps its
  // defaults.
  out.daysGiven = t.VTag >= 1 && t.VTag <= 3;
  out.choices.saturday = t.VTag == 1 || t.VTag == 3;
  out.choices.wednesday = t.VTag == 2 || t.VTag == 3;
  TTippE& e = out.entry;
  if (t.system) {
    // A stored box count outside 4..kMaxSystemBoxes becomes the maximum; a system stored in a box
    // beyond the count widens the slip to all boxes so that box stays visible.
    int boxes = t.KastDef < 4 || t.KastDef > kMaxSystemBoxes ? kMaxSystemBoxes : t.KastDef;
    for (int b = boxes + 1; b <= kMaxSystemBoxes; ++b)
      if (t.sysNr[std::size_t(b - 1)] != 0) boxes = kMaxSystemBoxes;
    out.boxes = boxes;
    for (int p = 0; p < kSystemOfferCount; ++p) out.offers[std::size_t(p)] = t.sysAngebot[std::size_t(p)];
    for (int b = 1; b <= boxes; ++b) {
      const int s = t.sysNr[std::size_t(b - 1)];
      // A box whose stored system is invalid stays empty, and its numbers are dropped.
      if (!IsSlipSystem(s)) continue;
      SystemGauge& g = out.gauges[std::size_t(b)];
      // Sets SysWahl and the gauge maximum while the box is still empty, so the box is not flagged
      // too high.
      ChooseSystem(e, g, b, s, true);
      const int z = SystemCount(s);
      for (int k = 0; k < z; ++k) {
        const int n = t.sysz[std::size_t(b - 1)][std::size_t(k)];
        // A 0 byte ends the box; out-of-range numbers are skipped, and duplicates collapse in the
        // set, so ZahlAnz is counted from the set rather than from k.
        if (n == 0) break;
        if (ValidNumber(n)) e.gewaehlt[std::size_t(b)] = With(e.gewaehlt[std::size_t(b)], n);
      }
      e.ZahlAnz[std::size_t(b)] = CountOf(e.gewaehlt[std::size_t(b)]);
      g.progress = std::min(e.ZahlAnz[std::size_t(b)], g.maximum);
    }
    // SysAngebot is 1-based, while offers is 0-based.
    for (int p = 1; p <= kSystemOfferCount; ++p) e.SysAngebot[std::size_t(p)] = out.offers[std::size_t(p - 1)];
    return out;
  }
  int last = 0;
  for (int b = 1; b <= kMaxNormalBoxes; ++b) {
    NumberSet set = 0;
    for (int k = 0; k < 6; ++k) {
      const int n = t.nz[std::size_t(b - 1)][std::size_t(k)];
      if (n == 0) break;
      if (ValidNumber(n)) set = With(set, n);
    }
    e.gewaehlt[std::size_t(b)] = set;
    e.ZahlAnz[std::size_t(b)] = CountOf(set);
    // last ends as the highest box holding any number.
    if (set) last = b;
  }
  // Takes the largest of the option's count, the stored count and the last used box, then rounds
  // via the column rule. For example, option 10, stored 12 and last box 13 give 7 columns and 14
  // boxes.
  const int wanted = std::max({normalOptionBoxes, t.KastDef <= kMaxNormalBoxes ? int(t.KastDef) : 0, last});
  out.boxes = 2 * NormalSlipColumns(wanted);
  return out;
}

// Row 0 of each table is its heading, which is why counter starts at 1.
SlipCenter::SlipCenter() {
  GN.columns = kNormalTableColumns;
  GS.columns = kSystemTableColumns;
  GN.rows.push_back(NormalTableHeadings());
  GS.rows.push_back(SystemTableHeadings());
}

int SlipCenter::NewNormalSlip(int boxes) {
  ++slipCounter;
  ++normalCounter;
  Slip s;
  s.number = slipCounter;
  s.isNormal = true;
  s.boxes = std::clamp(boxes, 1, kMaxNormalBoxes);
  slips.push_back(s);
  entries.emplace_back();
  // The position equals the index in slips and entries because slips are only ever appended.
  return slipCounter - 1;
}

int SlipCenter::NewSystemSlip(int boxes, const std::array<int, kSystemOfferCount>& offers) {
  ++slipCounter;
  ++systemCounter;
  Slip s;
  s.number = slipCounter;
  s.isNormal = false;
  // A system box count outside 4..kMaxSystemBoxes becomes the maximum.
  s.boxes = boxes < 4 || boxes > kMaxSystemBoxes ? kMaxSystemBoxes : boxes;
  // As the hidden offer grid holds them: a row ends at its first empty offer.
  for (int row = 0; row < 2; ++row) {
    for (int k = 0; k < kOffersPerRow; ++k) {
      const int v = offers[std::size_t(row * kOffersPerRow + k)];
      // Values are clamped to byte range for the ticket. The first value below 1 is stored as 0
      // and ends the row, so 2, 5, -1, 7 becomes 2, 5, 0, 0.
      s.offers[std::size_t(row * kOffersPerRow + k)] = std::clamp(v, 0, 255);
      if (v < 1) break;
    }
  }
  slips.push_back(s);
  TTippE e;
  for (int p = 1; p <= kSystemOfferCount; ++p) e.SysAngebot[std::size_t(p)] = s.offers[std::size_t(p - 1)];
  entries.push_back(e);
  return slipCounter - 1;
}

std::string SlipCenter::DefaultCaption(int position) const {
  if (position < 0 || position >= int(slips.size())) return {};
  const Slip& s = slips[std::size_t(position)];
  // Uses the counter as it stands, not the slip's own ordinal, so only the newest slip of each
  // kind gets its own caption.
  return s.isNormal ? "N" + std::to_string(normalCounter) : "S" + std::to_string(systemCounter);
}

bool SlipCenter::HoldsNumbers(int position) const {
  if (position < 0 || position >= int(entries.size())) return false;
  const TTippE& e = entries[std::size_t(position)];
  return std::any_of(e.gewaehlt.begin(), e.gewaehlt.end(), [](NumberSet s) { return s != 0; });
}

bool SlipCenter::IsPending(int position) const {
  if (!HoldsNumbers(position)) return false;
  const auto it = sent_.find(position);
  if (it == sent_.end()) return true;
  const TTippE& now = entries[std::size_t(position)];
  // Only the crosses and system choices are compared, so a slip without numbers is never pending.
  return now.gewaehlt != it->second.gewaehlt || now.SysWahl != it->second.SysWahl;
}

void SlipCenter::AdoptTicket(int position, const TGetippt& ticket) {
  // Ignored for a slip already adopted or transferred, so one slip never owns two tickets.
  if (position < 0 || position >= int(slips.size()) || adopted_.count(position) || buffers_.count(position)) return;
  ++ticketCounter;
  tickets.resize(std::size_t(ticketCounter) + 1);
  tickets[std::size_t(ticketCounter)] = ticket;
  adopted_[position] = ticketCounter;
  // The restored state becomes the baseline, so an opened slip is not pending until it is edited.
  sent_[position] = entries[std::size_t(position)];
}

void SlipCenter::ClearSlip(int position) {
  if (position < 0 || position >= int(slips.size())) return;
  // The whole entry state and the slip's gauges are reset; Slip::offers is not touched.
  entries[std::size_t(position)] = TTippE{};
  for (auto& g : slips[std::size_t(position)].gauges) g = SystemGauge{};
}

const std::vector<TableRow>* SlipCenter::Buffer(int position) const {
  const auto it = buffers_.find(position);
  // Null until the slip's first transfer.
  return it == buffers_.end() ? nullptr : &it->second.rows;
}

int SlipCenter::TicketIndexOf(int position) const {
  const auto it = buffers_.find(position);
  // The buffer's ticket takes precedence over the adopted one.
  if (it != buffers_.end()) return it->second.ticketIndex;
  const auto adopted = adopted_.find(position);
  return adopted == adopted_.end() ? -1 : adopted->second;
}

std::string SlipCenter::Transfer(int position, const SlipChoices& c) {
  if (position < 0 || position >= int(slips.size())) return {};
  const Slip& slip = slips[std::size_t(position)];
  TTippE& e = entries[std::size_t(position)];
  // All three checks run before any state is touched, so a refusal leaves buffers, tables and
  // tickets as they were.
  if (std::string m = CheckGameNumber(c); !m.empty()) return m;
  const int dayCode = DrawDayCode(c.saturday, c.wednesday);
  if (dayCode == 0) return kDrawDaysMessage;
  if (std::string m = CheckSlipBoxes(e, slip.boxes, slip.isNormal); !m.empty()) return m;

  const bool first = buffers_.count(position) == 0;
  // bufferedOrder_ keeps the first-transfer order, which a rebuild of the table follows.
  if (first) bufferedOrder_.push_back(position);
  RowBuffer& buffer = buffers_[position];
  buffer.isNormal = slip.isNormal;
  // A slip opened from a file replaces its own ticket instead of adding a second one.
  const auto adopted = adopted_.find(position);
  // Only the first transfer of a slip not opened from a file adds a ticket; later transfers
  // overwrite the ticket already recorded in the buffer.
  const bool newTicket = first && adopted == adopted_.end();
  if (newTicket) {
    ++ticketCounter;
    tickets.resize(std::size_t(ticketCounter) + 1);
    buffer.ticketIndex = ticketCounter;
  } else if (first) {
    buffer.ticketIndex = adopted->second;
  }
  TGetippt& t = tickets[std::size_t(buffer.ticketIndex)];
  // A new ticket's Nr is its index plus one (index 0 gets Nr 1); an existing ticket keeps its Nr
  // and syndicate across the reset.
  const std::int32_t keptNr = newTicket ? ticketCounter + 1 : t.Nr;
  const std::int32_t keptGroup = t.TGNR;
  // The reset also clears numbers of boxes emptied since the last transfer.
  t = TGetippt{};
  t.Nr = keptNr;
  t.TGNR = keptGroup;
  // The caption is cut to 20 characters and the game number to 7, measured in UTF-8 characters.
  t.name = Utf8Prefix(c.caption, 20);
  t.VTag = std::uint8_t(dayCode);
  t.spiel77 = Utf8Prefix(c.spiel77, 7);
  t.j77 = std::uint8_t(c.rg1 == 0 ? 0 : 1);
  t.j6 = std::uint8_t(c.rg2 == 0 ? 0 : 1);
  t.KastDef = slip.boxes;
  t.system = !slip.isNormal;
  e.normal = slip.isNormal;

  // The table shows the game number only when it has more than 5 characters.
  const std::string number = Utf8Length(c.spiel77) > 5 ? c.spiel77 : std::string();
  std::vector<TableRow> rows;
  // Slip-level columns fill only the slip's first row. They start at 8 in the normal table, after
  // Nr., Spielschein and six numbers, and at 31 in the system table, after five leading columns
  // and kMaxSystemNumbers numbers.
  auto slipColumns = [&](TableRow& row, int firstColumn) {
    row[1] = c.caption;
    row[std::size_t(firstColumn)] = number;
    row[std::size_t(firstColumn) + 1] = YesNoText(c.rg1);
    row[std::size_t(firstColumn) + 2] = YesNoText(c.rg2);
    row[std::size_t(firstColumn) + 3] = DayCodeText(dayCode);
    row[std::size_t(firstColumn) + 4] = c.syndicate;
  };
  if (slip.isNormal) {
    for (int b = 1; b <= slip.boxes; ++b) {
      // Only complete boxes become rows. The ticket keeps each box at index b - 1, so an empty box
      // leaves zeros in its place.
      if (e.ZahlAnz[std::size_t(b)] != 6) continue;
      TableRow row(kBufferColumns);
      if (rows.empty()) slipColumns(row, 8);
      const auto numbers = SortedNumbers(e.gewaehlt[std::size_t(b)], 6);
      for (std::size_t k = 0; k < numbers.size() && k < 6; ++k) {
        row[2 + k] = std::to_string(numbers[k]);
        t.nz[std::size_t(b - 1)][k] = std::uint8_t(numbers[k]);
      }
      rows.push_back(std::move(row));
    }
  } else {
    for (int p = 0; p < kSystemOfferCount; ++p)
      t.sysAngebot[std::size_t(p)] = std::uint8_t(std::clamp(slip.offers[std::size_t(p)], 0, 255));
    for (int b = 1; b <= slip.boxes; ++b) {
      // After CheckSlipBoxes, any box with crosses holds exactly its system's count, so s names a
      // valid system.
      if (e.ZahlAnz[std::size_t(b)] < 1) continue;
      TableRow row(kBufferColumns);
      if (rows.empty()) slipColumns(row, 31);
      const int s = e.SysWahl[std::size_t(b)];
      const auto& system = ScheinSysteme()[std::size_t(s)];
      t.sysNr[std::size_t(b - 1)] = std::uint8_t(s);
      row[2] = system.name;
      row[3] = std::to_string(system.z);
      row[4] = std::to_string(system.r);
      const auto numbers = SortedNumbers(e.gewaehlt[std::size_t(b)], system.z);
      for (std::size_t k = 0; k < numbers.size() && k < std::size_t(kMaxSystemNumbers); ++k) {
        row[5 + k] = std::to_string(numbers[k]);
        t.sysz[std::size_t(b - 1)][k] = std::uint8_t(numbers[k]);
      }
      rows.push_back(std::move(row));
    }
  }
  buffer.rows = std::move(rows);

  RowTable& table = slip.isNormal ? GN : GS;
  if (first) {
    // A first transfer appends at counter; a repeat transfer instead rebuilds the table from every
    // buffer of the same kind.
    table.AppendSlipRows(buffer.rows);
  } else {
    // Rebuilt from all buffers of the same kind, so the slip's old rows are replaced in place.
    table.counter = 1;
    table.rows.resize(1);
    for (int p : bufferedOrder_) {
      const RowBuffer& other = buffers_.at(p);
      if (other.isNormal == slip.isNormal) table.AppendSlipRows(other.rows);
    }
  }
  // Column 0 is renumbered 1, 2, ... over all data rows, because a rebuild can shift rows.
  for (std::size_t r = 1; r < table.rows.size(); ++r) table.rows[r][0] = std::to_string(r);
  // The stored state becomes the baseline for IsPending.
  sent_[position] = e;
  unsavedTickets = true;
  return {};
}

}  // namespace kw
