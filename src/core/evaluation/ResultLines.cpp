/*
 * Keeps the inputs of one run as a shared copy and rebuilds a draw's ticket lines from them on
 * demand. MakeEvaluationInputs copies the tickets and quotas and builds the row table once.
 * EvaluationInputsFor hands back the previous copy when nothing changed, and DrawLineSource's
 * lambda keeps that copy alive for EvaluateDraw. The rest sizes a detailed run from element counts
 * and fixed per-tab and per-line sizes, reads MemAvailable, and turns both into a German refusal
 * or an empty string.
 */
#include "evaluation/ResultLines.h"

#include <charconv>
#include <fstream>
#include <string_view>

namespace kw {

std::shared_ptr<const EvaluationInputs> MakeEvaluationInputs(const std::vector<TGetippt>& tickets,
                                                             const QuotaTables& quotas) {
  // Each call makes fresh copies. A null quota pointer leaves that table empty, and the row table
  // built here serves every draw that later uses these inputs.
  auto inputs = std::make_shared<EvaluationInputs>();
  inputs->tickets = tickets;
  inputs->rows = BuildAllTicketRows(tickets);
  if (quotas.saturday) inputs->saturdayQuotas = *quotas.saturday;
  if (quotas.wednesday) inputs->wednesdayQuotas = *quotas.wednesday;
  return inputs;
}

std::shared_ptr<const EvaluationInputs> EvaluationInputsFor(std::shared_ptr<const EvaluationInputs> previous,
                                                            const std::vector<TGetippt>& tickets,
                                                            const QuotaTables& quotas) {
  // A missing table compares as an empty one, so a null pointer and an empty table count as the
  // same quotas and the previous inputs are kept.
  static const QuotaTable kNone;
  if (previous && previous->tickets == tickets &&
      previous->saturdayQuotas == (quotas.saturday ? *quotas.saturday : kNone) &&
      previous->wednesdayQuotas == (quotas.wednesday ? *quotas.wednesday : kNone))
    return previous;
  return MakeEvaluationInputs(tickets, quotas);
}

std::function<DrawEvaluation()> DrawLineSource(std::shared_ptr<const EvaluationInputs> inputs, const WinningInput& win,
                                               PrizePlan plan) {
  // The lambda holds the shared inputs, so they live as long as any tab that can rebuild its
  // lines; Quotas() points into those copies, not into the caller's tables.
  return [inputs = std::move(inputs), win, plan] {
    return EvaluateDraw(inputs->rows, inputs->tickets, win, plan, inputs->Quotas());
  };
}

TextGrid TicketGridCells(const DrawEvaluation& evaluation, PrizePlan plan, const NumberLocale& loc,
                         const ShareText& share) {
  const int columns = static_cast<int>(TicketGridHeadings(plan).size());
  // One grid row per ticket. Positions shown are 1-based, while share gets the 0-based index.
  TextGrid grid(columns, static_cast<int>(evaluation.tickets.size()));
  for (std::size_t i = 0; i < evaluation.tickets.size(); ++i) {
    auto line = TicketGridLine(static_cast<int>(i) + 1, evaluation.tickets[i], plan, loc,
                               share ? share(i, evaluation.tickets[i]) : std::string());
    // Cells a line lacks stay default, and cells beyond the headings' count are dropped.
    for (int c = 0; c < columns && c < static_cast<int>(line.size()); ++c)
      grid.At(static_cast<int>(i), c) = std::move(line[static_cast<std::size_t>(c)]);
  }
  return grid;
}

namespace {

// Element count times element size, table by table.
std::uint64_t SharedBytes(const EvaluationInputs& inputs) {
  return inputs.tickets.size() * sizeof(TGetippt) + inputs.rows.rows.size() * sizeof(NumberSet) +
         inputs.rows.ranges.size() * sizeof(TMengenInfos) + inputs.rows.fullBlocks.size() * sizeof(FullSystemBlock) +
         (inputs.saturdayQuotas.size() + inputs.wednesdayQuotas.size()) * sizeof(TGQuoten);
}

}  // namespace

std::vector<std::string> DetailListHeadings() { return {"Datum", "Tagesgewinn", "Gesamtgewinn"}; }

std::vector<std::string> DetailListLine(const DetailDraw& draw, const NumberLocale& loc) {
  return {DateText(draw.win.draw.datum), AmountText(draw.day.Sum(), loc), AmountText(draw.runningTotal, loc)};
}

std::uint64_t DetailedListBytes(const EvaluationInputs& inputs, std::size_t draws) {
  // An entry with its slip numbers and the texts of its line.
  constexpr std::uint64_t kEntryBytes = sizeof(DetailDraw) + 256;
  // Example: 10,000 tickets add 10,240,000 bytes of shown lines, on top of one 384 KiB result tab
  // and one entry per draw.
  return SharedBytes(inputs) + draws * kEntryBytes + kResultTabBytes + inputs.tickets.size() * kShownLineBytes;
}

std::uint64_t DetailedRunBytes(const EvaluationInputs& inputs, std::size_t draws) {
  // Unlike the list, every draw keeps a whole result tab while hidden, so this estimate grows by
  // 384 KiB per draw.
  const std::uint64_t shared = inputs.tickets.size() * sizeof(TGetippt) + inputs.rows.rows.size() * sizeof(NumberSet) +
                               inputs.rows.ranges.size() * sizeof(TMengenInfos) +
                               (inputs.saturdayQuotas.size() + inputs.wednesdayQuotas.size()) * sizeof(TGQuoten);
  return shared + draws * kResultTabBytes + inputs.tickets.size() * kShownLineBytes;
}

std::optional<std::uint64_t> AvailableMemoryBytes() {
  std::ifstream meminfo("/proc/meminfo");
  std::string line;
  constexpr std::string_view kKey = "MemAvailable:";
  while (std::getline(meminfo, line)) {
    if (line.compare(0, kKey.size(), kKey) != 0) continue;
    std::size_t at = kKey.size();
    while (at < line.size() && line[at] == ' ') ++at;
    std::uint64_t kib = 0;
    // The value is in KiB. An unparsable number gives nullopt, and so does a file that cannot be
    // opened or lacks the key, since the loop then ends without a match.
    const auto [end, ec] = std::from_chars(line.data() + at, line.data() + line.size(), kib);
    if (ec != std::errc()) return std::nullopt;
    return kib * 1024;
  }
  return std::nullopt;
}

namespace {

// "1,4 GB" or "350 MB", decimal units as the desktop shows them.
std::string SizeText(std::uint64_t bytes) {
  if (bytes >= 1'000'000'000) {
    // Rounds to the nearest tenth: 1,449,999,999 bytes give 14 tenths, "1,4 GB"; 1,450,000,000
    // give 15, "1,5 GB".
    const std::uint64_t tenths = (bytes + 50'000'000) / 100'000'000;
    return FormatGrouped(std::to_string(tenths / 10)) + "," + std::to_string(tenths % 10) + " GB";
  }
  // Rounds to whole MB: 350,400,000 bytes show as 350 MB.
  return FormatGrouped(std::to_string((bytes + 500'000) / 1'000'000)) + " MB";
}

}  // namespace

std::string CheckDetailedRunMemory(std::uint64_t needed, std::size_t draws, std::size_t tickets,
                                   std::optional<std::uint64_t> available) {
  // A need exactly equal to the free memory still passes.
  if (!available || needed <= *available) return {};
  return "Die detaillierte Auswertung von " + FormatGrouped(std::to_string(draws)) + " Ausspielungen mit " +
         FormatGrouped(std::to_string(tickets)) + (tickets == 1 ? " Spielschein" : " Spielscheinen") + " bräuchte etwa " +
         SizeText(needed) + " Arbeitsspeicher, frei sind nur " + SizeText(*available) +
         ".\n\nBitte wählen Sie einen kürzeren Zeitraum oder werten Sie ohne Detailanzeige aus. Ich breche ab.";
}

}  // namespace kw
