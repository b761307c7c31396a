/*
 * Builds the listing grid of a ticket tab, with a parallel grid that gives the slip system of each
 * row, and reads the system and numbers of a listed row back. It also turns the input of the two
 * save windows into tickets. ListTickets writes one row per box, starting each ticket on a fresh
 * row. For a system box it can add a factor cell averaged over the system's expanded rows.
 * MakeSaveLists, AssignAddition and AssignStandardNames edit the name lists, and TicketsToSave
 * then consumes them in ticket order. CountRowSave sizes the row save and BuildRowTickets packs
 * the grid rows into normal tickets.
 */
#include "data/TicketListing.h"

#include <algorithm>
#include <optional>
#include <system_error>

#include "settings/SettingsTables.h"
#include "systems/Expansion.h"
#include "systems/SlipSystems.h"

namespace kw {

namespace fs = std::filesystem;

namespace {

// Grid rows grow as the listing reaches them.
void EnsureRows(TextGrid& grid, int rows) {
  // Rows are only ever added, never removed.
  if (rows <= grid.rows) return;
  grid.rows = rows;
  // cells holds rows × columns entries, so it is resized whenever the row count grows.
  grid.cells.resize(std::size_t(grid.rows) * std::size_t(grid.columns));
}

// Digits only (blanks around allowed); nullopt for anything else.
std::optional<int> CellNumber(const std::string& cell) {
  // Only spaces are trimmed; a tab makes the cell unreadable.
  const auto first = cell.find_first_not_of(' ');
  if (first == std::string::npos) return std::nullopt;
  const auto last = cell.find_last_not_of(' ');
  const std::string digits = cell.substr(first, last - first + 1);
  // At most 6 digits, so std::stoi gets at most 999999 and cannot overflow.
  if (digits.size() > 6 || digits.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  return std::stoi(digits);
}

}  // namespace

const std::vector<int>& ListingColumnWidths() {
  static const std::vector<int> widths{35, 100, 70, 50};
  return widths;
}

std::string ListingName(const TGetippt& ticket, const SyndicateNames& syndicates) {
  // A TGNR of zero or below means the ticket has no syndicate.
  if (ticket.TGNR <= 0) return ticket.name;
  const auto it = syndicates.find(ticket.TGNR);
  // An unknown syndicate number gives an empty syndicate name, so a named ticket then ends in "/".
  const std::string syndicate = it == syndicates.end() ? std::string() : it->second;
  if (ticket.name.empty()) return "TG " + syndicate;
  return ticket.name + "/" + syndicate;
}

std::string TicketCountText(int systemTickets, int normalTickets) {
  // Only exactly 1 is spelled out; 0 and larger counts use digits.
  const std::string systems =
      systemTickets == 1 ? "ein Systemschein" : std::to_string(systemTickets) + " Systemscheine";
  const std::string normals =
      normalTickets == 1 ? "ein Normalschein" : std::to_string(normalTickets) + " Normalscheine";
  std::string text = "Eingelesen: ";
  if (systemTickets > 0 && normalTickets > 0) return text + systems + " und " + normals;
  if (systemTickets > 0) return text + systems;
  if (normalTickets > 0) return text + normals;
  // With both counts at zero only the prefix "Eingelesen: " remains.
  return text;
}

TicketListing ListTickets(const std::vector<TGetippt>& tickets, const SyndicateNames& syndicates,
                          const PopularityModels* factors) {
  TicketListing out;
  // The factor column comes right after the last number column, at index kListingColumns; -1 marks
  // "no factor column".
  const int factorColumn = factors ? kListingColumns : -1;
  out.grid = TextGrid(kListingColumns + (factors ? 1 : 0), 1);
  if (factors) out.grid.At(0, factorColumn) = kFactorHeading;
  auto setFactor = [&](int row, const TGetippt& t, NumberSet numbers) {
    if (!factors) return;
    const FactorCell cell = FactorCellOf(factors->For(t.VTag == 2), numbers);
    out.grid.At(row, factorColumn) = cell.text;
    // The tones grow as rows are reached, and rows in between default to Plain.
    out.factorTones.resize(std::size_t(row) + 1, FactorTone::Plain);
    out.factorTones[std::size_t(row)] = cell.tone;
  };
  // Column 0 holds the system number ("0" for normal rows) and column 1 the system name.
  out.systems = TextGrid(2, 1);
  const char* headings[] = {"Nr.", "Name/Tippgem.", "Syst./norm.", "Spiel77"};
  for (int c = 0; c < kListingFirstNumberColumn; ++c) out.grid.At(0, c) = headings[c];
  for (int c = kListingFirstNumberColumn; c < kListingColumns; ++c)
    out.grid.At(0, c) = std::to_string(c - kListingFirstNumberColumn + 1);

  TextGrid& g = out.grid;
  TextGrid& puf = out.systems;
  // Every ticket starts on a row of its own, even one without boxes.
  int p = 1;
  for (const TGetippt& t : tickets) {
    // r stays at the ticket's first row, while p moves down one row per listed box.
    const int r = p;
    EnsureRows(g, r + 1);
    EnsureRows(puf, r + 1);
    g.At(r, 0) = std::to_string(t.Nr);
    g.At(r, 1) = ListingName(t, syndicates);
    g.At(r, 3) = t.spiel77;

    if (t.system) {
      ++out.systemTickets;
      for (int box = 0; box < kMaxSystemBoxes; ++box) {
        const int s = t.sysNr[std::size_t(box)];
        // A box whose number is not a slip system gets no row.
        if (!IsSlipSystem(s)) continue;
        const TScheinSystem& sys = ScheinSysteme()[std::size_t(s)];
        EnsureRows(g, p + 1);
        EnsureRows(puf, p + 1);
        g.At(p, 2) = sys.name;
        NumberSet numbers = 0;
        std::vector<int> marked;  // in slip order: a reduced system's rows depend on it
        // The loop stops at kMaxSystemNumbers, even if the system claims more numbers.
        for (int i = 0; i < sys.z && i < kMaxSystemNumbers; ++i) {
          const int x = t.sysz[std::size_t(box)][std::size_t(i)];
          g.At(p, kListingFirstNumberColumn + i) = std::to_string(x);
          if (x >= 1 && x <= 49) numbers = With(numbers, x);
          marked.push_back(x);
        }
        if (factors) {
          // A reduced system plays only some 6-subsets of its numbers: the mean over the rows it plays.
          std::vector<NumberSet> rows;
          // The rows are expanded only when all z numbers are distinct and within 1..49; otherwise
          // the cell is built from an empty row list.
          if (CountOf(numbers) == sys.z)
            for (const Row6& r6 : ExpandSlipSystem(s, marked)) rows.push_back(SetOf(std::vector<int>(r6.begin(), r6.end())));
          const FactorCell cell = FactorCellOfRows(factors->For(t.VTag == 2), rows);
          g.At(p, factorColumn) = cell.text;
          out.factorTones.resize(std::size_t(p) + 1, FactorTone::Plain);
          out.factorTones[std::size_t(p)] = cell.tone;
        }
        // ListedSystemOfRow reads this number back to decide whether the pop-up commands apply.
        puf.At(p, 0) = std::to_string(s);
        puf.At(p, 1) = sys.name;
        ++p;
      }
    } else {
      ++out.normalTickets;
      g.At(r, 2) = "normal";
      puf.At(r, 0) = "0";
      int row = 0;  // the ticket's own row number
      for (int box = 0; box < kMaxNormalBoxes; ++box) {
        const auto& numbers = t.nz[std::size_t(box)];
        // A box is listed only if its first number is within 1..49; boxes with other first numbers
        // are skipped.
        if (numbers[0] < 1 || numbers[0] > 49) continue;
        EnsureRows(g, p + 1);
        EnsureRows(puf, p + 1);
        ++row;
        // The first row already shows "normal", so only the second and later rows get "Reihe n".
        if (row > 1) g.At(p, 2) = "    Reihe " + std::to_string(row);
        NumberSet six = 0;
        for (int i = 0; i < 6; ++i) {
          g.At(p, kListingFirstNumberColumn + i) = std::to_string(numbers[std::size_t(i)]);
          if (numbers[std::size_t(i)] >= 1 && numbers[std::size_t(i)] <= 49) six = With(six, numbers[std::size_t(i)]);
        }
        setFactor(p, t, six);
        puf.At(p, 0) = "0";
        ++p;
      }
    }
    // A ticket with no listed box still uses its first row: p becomes r + 1.
    p = std::max(p, r + 1);
  }
  out.countText = TicketCountText(out.systemTickets, out.normalTickets);
  // The tones are padded to the full grid, one per row, with the heading at 0.
  if (factors) out.factorTones.resize(std::size_t(g.rows), FactorTone::Plain);
  return out;
}

int ListedSystemOfRow(const TextGrid& grid, const TextGrid& systems, int row) {
  // A row outside either grid, or a grid that is too narrow, gives 0.
  if (grid.columns < 8 || row < 1 || row >= grid.rows || row >= systems.rows || systems.columns < 1) return 0;
  const auto s = CellNumber(systems.At(row, 0));
  // Normal rows hold "0" and fail the ≥ 1 test, so they give 0, as do systems above 18.
  return s && *s >= 1 && *s <= kPopupSystemLimit ? *s : 0;
}

std::vector<int> ListedNumbersOfRow(const TextGrid& grid, int row, int s) {
  if (!IsSlipSystem(s)) return {};
  const int z = ScheinSysteme()[std::size_t(s)].z;
  std::vector<int> numbers(std::size_t(z), 0);
  // A row outside the grid gives z zeros rather than an empty vector.
  if (row < 0 || row >= grid.rows) return numbers;
  for (int i = 0; i < z; ++i) {
    const int c = kListingFirstNumberColumn + i;
    if (c >= grid.columns) break;
    const auto n = CellNumber(grid.At(row, c));
    numbers[std::size_t(i)] = n ? *n : 0;
  }
  return numbers;
}

fs::path DemoTicketFile(const fs::path& programFolder, const fs::path& shippedFolder) {
  const fs::path beside = programFolder / kDemoTicketFileName;
  std::error_code ec;
  // The copy beside the program wins; without a shipped folder the path beside the program is
  // returned even if it is missing.
  if (fs::exists(beside, ec) || shippedFolder.empty()) return beside;
  const fs::path installed = shippedFolder / kDemoTicketFileName;
  // If neither file exists, the path beside the program is returned and the caller must check it.
  return fs::exists(installed, ec) ? installed : beside;
}

fs::path WithTicketExtension(const fs::path& file) {
  // Any existing extension is kept: "a.txt" stays as it is, while "a" becomes "a.kgl".
  if (file.has_extension()) return file;
  fs::path out = file;
  out += ".kgl";
  return out;
}

// --- TFSpeichern ----------------------------------------------------------------------

SaveLists MakeSaveLists(const std::vector<TGetippt>& tickets, int lastIndex) {
  SaveLists lists;
  // A negative lastIndex or an empty ticket list makes last negative, so the lists stay empty.
  const int last = std::min(lastIndex, int(tickets.size()) - 1);
  for (int i = 0; i <= last; ++i) {
    const TGetippt& t = tickets[std::size_t(i)];
    (t.system ? lists.systems : lists.normals).push_back({t.name, true});
  }
  return lists;
}

int MarkedCount(const std::vector<SaveEntry>& entries) {
  return int(std::count_if(entries.begin(), entries.end(), [](const SaveEntry& e) { return e.marked; }));
}

std::string AssignAddition(SaveLists& lists, const std::string& addition) {
  // On an empty addition the lists stay untouched.
  if (addition.empty()) return kEmptyAdditionMessage;
  for (auto* list : {&lists.systems, &lists.normals})
    for (SaveEntry& e : *list) e.text = addition + "-" + e.text;
  return {};
}

void AssignStandardNames(SaveLists& lists, const SaveLists& remembered) {
  auto restore = [](std::vector<SaveEntry>& list, const std::vector<SaveEntry>& names) {
    // Only indices present in both lists are restored; any extra entries keep their current text.
    for (std::size_t i = 0; i < list.size() && i < names.size(); ++i) list[i].text = names[i].text;
  };
  restore(lists.systems, remembered.systems);
  restore(lists.normals, remembered.normals);
}

std::string CutToCharacters(const std::string& utf8, int maxChars) {
  int chars = 0;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    // A character starts at every byte that is not a continuation byte.
    if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80) {
      if (chars == maxChars) return utf8.substr(0, i);
      ++chars;
    }
  }
  return utf8;
}

std::vector<TGetippt> TicketsToSave(std::vector<TGetippt>& tickets, int lastIndex, const SaveLists& lists) {
  std::vector<TGetippt> out;
  std::size_t nextSystem = 0, nextNormal = 0;
  const int last = std::min(lastIndex, int(tickets.size()) - 1);
  for (int i = 0; i <= last; ++i) {
    TGetippt& t = tickets[std::size_t(i)];
    const std::vector<SaveEntry>& list = t.system ? lists.systems : lists.normals;
    std::size_t& next = t.system ? nextSystem : nextNormal;
    // A ticket with no entry left in its list is skipped.
    if (next >= list.size()) continue;
    const SaveEntry& entry = list[next++];
    if (!entry.marked) continue;
    // The cut name is written into the caller's ticket as well as into the returned copy.
    t.name = CutToCharacters(entry.text, kMaxTicketNameLength);
    out.push_back(t);
  }
  return out;
}

// --- TFSpeichern2 ---------------------------------------------------------------------

RowSaveCounts CountRowSave(const TextGrid& grid, int normalBoxIndex) {
  RowSaveCounts c;
  const auto& counts = NormalBoxCounts();
  // An index outside the table falls back to 12 boxes.
  c.boxes = normalBoxIndex >= 0 && normalBoxIndex < int(counts.size()) ? counts[std::size_t(normalBoxIndex)] : 12;
  c.rows = std::max(0, grid.rows - 1);
  // This rounds up: 25 rows with 12 boxes give (25 + 11) / 12 = 3 tickets.
  c.tickets = (c.rows + c.boxes - 1) / c.boxes;
  return c;
}

std::uint8_t DayCode(bool wednesday, bool saturday) {
  if (wednesday && saturday) return 3;
  if (wednesday) return 2;
  if (saturday) return 1;
  return 0;
}

std::vector<TGetippt> BuildRowTickets(const TextGrid& grid, const RowSaveCounts& counts,
                                      const RowSaveChoices& choices) {
  std::vector<TGetippt> out;
  // Clamping keeps the box index inside nz, even though the ticket count used the unclamped
  // counts.boxes.
  const int boxes = std::clamp(counts.boxes, 1, kMaxNormalBoxes);
  for (int a = 1; a <= counts.tickets; ++a) {
    TGetippt t;
    t.Nr = a;
    t.TGNR = 0;
    t.VTag = DayCode(choices.wednesday, choices.saturday);
    // Stored as 0 when chosen and 1 when not, as the flags are written here.
    t.j77 = choices.spiel77 ? 0 : 1;
    t.j6 = choices.super6 ? 0 : 1;
    t.KastDef = boxes;
    t.system = false;
    for (int i = 1; i <= boxes; ++i) {
      // Ticket a = 2 with 12 boxes starts at row 13.
      const int row = (a - 1) * boxes + i;
      // The last ticket may run past the grid; its remaining boxes keep their default values.
      if (row >= grid.rows) break;
      for (int c = 1; c <= 6 && c < grid.columns; ++c) {
        const auto n = CellNumber(grid.At(row, c));
        t.nz[std::size_t(i - 1)][std::size_t(c - 1)] = n && *n >= 1 && *n <= 49 ? std::uint8_t(*n) : 0;
      }
    }
    out.push_back(t);
  }
  return out;
}

}  // namespace kw
