#pragma once
// The ticket lines of a result tab, built only while the tab is shown. A tab keeps what it needs
// to build them again (the inputs, shared by every tab of one run, and its draw), never the lines:
// a detailed run of 10,000 tickets over thousands of draws would not fit otherwise.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "evaluation/Evaluation.h"
#include "systems/RowFile.h"

namespace kw {

// Copies, so the lines come out the same however the tickets or quotas change later.
struct EvaluationInputs {
  std::vector<TGetippt> tickets;
  TicketRowTable rows;
  QuotaTable saturdayQuotas;
  QuotaTable wednesdayQuotas;

  QuotaTables Quotas() const { return {&saturdayQuotas, &wednesdayQuotas}; }
};
std::shared_ptr<const EvaluationInputs> MakeEvaluationInputs(const std::vector<TGetippt>& tickets,
                                                             const QuotaTables& quotas);
// previous when it holds exactly these tickets and quotas (evaluations one after another share
// one copy), else new inputs.
std::shared_ptr<const EvaluationInputs> EvaluationInputsFor(std::shared_ptr<const EvaluationInputs> previous,
                                                            const std::vector<TGetippt>& tickets,
                                                            const QuotaTables& quotas);
// The lines of a draw's result tab, built again from inputs whenever they are shown.
std::function<DrawEvaluation()> DrawLineSource(std::shared_ptr<const EvaluationInputs> inputs, const WinningInput& win,
                                               PrizePlan plan);

// The syndicate share cell of ticket t (0-based) with its result; empty for none.
using ShareText = std::function<std::string(std::size_t ticket, const TicketResult& result)>;
// The cells of the per-ticket grid: one row per ticket, TicketGridLine's columns.
TextGrid TicketGridCells(const DrawEvaluation& evaluation, PrizePlan plan,
                         const NumberLocale& loc = NumberLocale::German(), const ShareText& share = {});

// --- the detailed run's memory ------------------------------------------------------

// What one result tab of a detailed run keeps while hidden (its widgets, totals and hit table):
// measured at about 250 KiB with 10,000 tickets, given room to spare; and per ticket, the lines
// of the tab shown.
constexpr std::uint64_t kResultTabBytes = 384 * 1024;
constexpr std::uint64_t kShownLineBytes = 1024;

// The run's estimate: the shared inputs, a tab per draw and the lines of the tab shown.
std::uint64_t DetailedRunBytes(const EvaluationInputs& inputs, std::size_t draws);
// --- a long detailed run: one list of draws, the chosen draw's result beside it ----------------

// Above this many draws a detailed run lists its draws instead of opening a tab for each: a frame
// per draw and Qt's tab bar made 3,698 draws take some 18 s before the window answered again.
constexpr std::size_t kMaxDrawTabs = 100;

// What the list keeps of a draw; its result is evaluated again from inputs when it is chosen.
struct DetailDraw {
  WinningInput win;
  PrizePlan plan = PrizePlan::New;
  DayTotals day;
  Amount runningTotal;  // from the first draw of the run up to this one
};

// "Datum", "Tagesgewinn", "Gesamtgewinn" and a line of the list under them.
std::vector<std::string> DetailListHeadings();
std::vector<std::string> DetailListLine(const DetailDraw& draw, const NumberLocale& loc = NumberLocale::German());
// The list run's estimate: the shared inputs, one entry per draw and the one result shown.
std::uint64_t DetailedListBytes(const EvaluationInputs& inputs, std::size_t draws);

// MemAvailable of /proc/meminfo; nullopt where it cannot be read.
std::optional<std::uint64_t> AvailableMemoryBytes();
// Empty when the run fits into available (nullopt: unknown, nothing is refused), else the German
// refusal with both sizes.
std::string CheckDetailedRunMemory(std::uint64_t needed, std::size_t draws, std::size_t tickets,
                                   std::optional<std::uint64_t> available);

}  // namespace kw
