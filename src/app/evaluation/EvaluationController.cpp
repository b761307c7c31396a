/*
 * Runs the evaluations of the active ticket tab and puts them into that tab's result pages: the
 * winning numbers on the panel, the selected stored draw of a day, or a range of stored draws as
 * one period total or draw by draw. Each evaluation first rebuilds inputs_ from the tickets and
 * quota tables, then creates or reuses a result frame and adds the day totals to period_. A
 * detailed run yields to the event loop between draws. running_ blocks every other evaluation
 * meanwhile, and BStopMiClick sets stop_, which the run checks after yielding.
 */
#include "evaluation/EvaluationController.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

#include "common/AppState.h"
#include "common/Prompter.h"
#include "common/WidgetSupport.h"
#include "evaluation/ResultFrames.h"
#include "evaluation/TFrameAuswertung.h"
#include "shell/TFAuswertung.h"
#include "shell/TicketTabs.h"
#include "syndicate/Statement.h"

namespace {

constexpr int kLongRunDraws = 31;

}  // namespace

EvaluationController::EvaluationController(AppState& state, TFAuswertung& main, TicketTabs& tabs)
    : QObject(&main), state_(state), main_(main), tabs_(tabs) {}

kw::QuotaTables EvaluationController::Quotas() const { return {&state_.Day(DrawDay::Saturday).quotas, &state_.Day(DrawDay::Wednesday).quotas}; }

bool EvaluationController::EntryPending() const { return state_.Day(DrawDay::Saturday).pending || state_.Day(DrawDay::Wednesday).pending; }

// The active ticket tab's index selects its list in state_.ticketLists. No tab (a negative index)
// or an index past the lists gives null, and every evaluation then returns without doing anything.
const std::vector<kw::TGetippt>* EvaluationController::ActiveTickets() const {
  const int index = tabs_.ActiveTicketIndex();
  if (index < 0 || index >= static_cast<int>(state_.ticketLists.size())) return nullptr;
  return &state_.ticketLists[static_cast<std::size_t>(index)];
}

// The result pages are the PCG2 tab widget of the active ticket frame, or null when no ticket
// frame is active.
QTabWidget* EvaluationController::ActiveResultPages() const {
  TFrameAuswertung* frame = tabs_.ActiveFrame();
  return frame ? frame->PCG2 : nullptr;
}

// With fromButton false the ticket-tab requirement and the empty-panel message are skipped. A
// missing ticket list or missing result pages still make it return silently below.
void EvaluationController::BAuswertenClick(bool fromButton) {
  // Returns at once while a detailed run is going on, since that run's processEvents can deliver
  // this click.
  if (running_) return;
  if (fromButton) {
    if (!tabs_.RequireTicketTab()) return;
    if (main_.Panel().numbers == 0) {
      state_.prompter.Information(
          QStringLiteral("Sie haben keine Gewinnzahlen eingegeben bzw. die Gewinnzahlen eines Spieltages gewählt.\n\n"
                         "Ich breche erst einmal ab."));
      return;
    }
  }
  const std::vector<kw::TGetippt>* tickets = ActiveTickets();
  QTabWidget* pages = ActiveResultPages();
  if (!tickets || !pages) return;

  // The draw on the left supplies date, Superzahl, SPIEL 77 and SUPER 6; the panel the numbers.
  const TFAuswertung::DayControls day = main_.Controls(main_.LeftDay());
  QComboBox* list = day.drawList;
  QSpinBox* selector = day.selector;
  const auto& table = state_.Day(main_.LeftDay()).draws;
  // Stops with a message when no item is selected, or when DateOfItem cannot read the item's text
  // as a date.
  const auto planDate = list->currentIndex() >= 0 ? kw::DateOfItem(list->currentText().toStdString()) : std::nullopt;
  if (!planDate) {
    state_.prompter.Information(
        QStringLiteral("Bitte wählen Sie zuerst eine Ausspielung in der Liste.\n\nIch breche erst einmal ab."));
    return;
  }
  kw::TGewZahlen draw;
  draw.datum = *planDate;
  const int p = selector->value();
  // The selector indexes the stored draws of that day. When it is out of range, draw keeps only
  // the listed date.
  if (p >= 0 && p < static_cast<int>(table.size())) draw = table[static_cast<std::size_t>(p)];
  const kw::PrizePlan plan = kw::PlanOfDate(*planDate);

  // The previous inputs are passed along with the current tickets and both quota tables to build
  // the ones this evaluation uses.
  inputs_ = kw::EvaluationInputsFor(inputs_, *tickets, Quotas());
  // A panel evaluation starts period_ afresh, so afterwards it holds only this draw's totals.
  period_ = {};
  // Raised even when the frame is reused, so the next new tab still gets an unused number.
  ++resultCounter_;
  TFrameG2* frame = lastPanelFrame_;
  // The last panel frame is reused only while reuse_ is set, the frame still exists, its prize
  // plan equals this date's plan and it still has a parent. Otherwise a new tab is opened, and it
  // becomes the frame reused next. ClearReuse and ResultTabsClosed clear reuse_.
  if (!reuse_ || !frame || frame->Plan() != plan || frame->parentWidget() == nullptr) {
    frame = NewResultTab(pages, resultCounter_, plan, QStringLiteral(" ") + Q(kw::DateText(*planDate)));
    lastPanelFrame_ = frame;
    reuse_ = true;
  }
  kw::WinningInput win;
  win.numbers = main_.Panel().numbers;
  win.zusatzzahl = main_.Panel().zusatzzahl;
  win.superzahl = kw::EffectiveSuperzahl(draw, EntryPending(), main_.Panel().superzahl);
  win.draw = draw;
  const kw::DrawEvaluation evaluation =
      kw::EvaluateDraw(inputs_->rows, inputs_->tickets, win, plan, inputs_->Quotas());
  // Besides the evaluation, the frame gets a source that can rebuild the ticket lines, so a hidden
  // result tab need not keep them.
  frame->ShowEvaluation(evaluation, kw::DrawLineSource(inputs_, win, plan), state_.locale, ShareSource(inputs_));
  period_ += evaluation.day;
}

// The test is TGNR > 0 on any ticket. The returned function also captures inputs and the locale,
// and gives an empty string for a ticket index past the tickets.
kw::ShareText EvaluationController::ShareSource(const std::shared_ptr<const kw::EvaluationInputs>& inputs) const {
  const bool any = std::any_of(inputs->tickets.begin(), inputs->tickets.end(),
                               [](const kw::TGetippt& t) { return t.TGNR > 0; });
  if (!any) return {};
  // The table as it is now: a later edit of the syndicates does not change a result shown.
  return [inputs, table = std::make_shared<const kw::SyndicateTable>(state_.syndicates),
          loc = state_.locale](std::size_t t, const kw::TicketResult& result) {
    return t < inputs->tickets.size() ? kw::TicketShareText(result, inputs->tickets[t], *table, loc) : std::string();
  };
}

// Always opens a new result tab, numbered by the raised resultCounter_. The draw's day totals are
// added to period_, which keeps growing across calls until an evaluation resets it, and that sum
// is shown with the draw's date.
void EvaluationController::EvaluateStoredDraw(const kw::TGewZahlen& draw,
                                              const std::shared_ptr<const kw::EvaluationInputs>& inputs,
                                              QTabWidget* pages) {
  // The number panel keeps what it shows; the stored draw is evaluated on its own.
  const kw::WinningInput win = kw::WinningInputOfDraw(draw, EntryPending(), main_.Panel().superzahl);
  const kw::PrizePlan plan = kw::PlanOfDate(draw.datum);
  ++resultCounter_;
  const QString date = Q(kw::DateText(draw.datum));
  TFrameG2* frame = NewResultTab(pages, resultCounter_, plan, date);
  const kw::DrawEvaluation evaluation = kw::EvaluateDraw(inputs->rows, inputs->tickets, win, plan, inputs->Quotas());
  frame->ShowEvaluation(evaluation, kw::DrawLineSource(inputs, win, plan), state_.locale, ShareSource(inputs));
  period_ += evaluation.day;
  frame->ShowRunningTotal(period_.Sum(), date, state_.locale);
}

// The table is looked up with !wednesday, and the selector of the same day picks the draw. An
// empty table or a selector outside it makes the click do nothing. SetLastPeriod records that one
// draw's date as both ends of the period.
void EvaluationController::BAktuellMiClick(bool wednesday) {
  if (running_ || !tabs_.RequireTicketTab()) return;
  const auto& table = state_.Day(!wednesday).draws;
  if (table.empty()) return;
  const std::vector<kw::TGetippt>* tickets = ActiveTickets();
  QTabWidget* pages = ActiveResultPages();
  if (!tickets || !pages) return;
  const int p = main_.Controls(kw::DayOf(!wednesday)).selector->value();
  if (p < 0 || p >= static_cast<int>(table.size())) return;
  inputs_ = kw::EvaluationInputsFor(inputs_, *tickets, Quotas());
  EvaluateStoredDraw(table[static_cast<std::size_t>(p)], inputs_, pages);
  if (TFrameAuswertung* frame = tabs_.ActiveFrame())
    frame->SetLastPeriod(wednesday, table[static_cast<std::size_t>(p)].datum, table[static_cast<std::size_t>(p)].datum);
}

// Evaluates the stored draws from the from-list's index to the to-list's index, both included.
// Without detail this gives one period tab with the totals. With detail each draw is evaluated in
// turn, either as a tab each or, past kw::kMaxDrawTabs draws, as lines of one list tab.
void EvaluationController::BLosMiClick(bool wednesday) {
  if (running_ || !tabs_.RequireTicketTab()) return;
  const auto& table = state_.Day(!wednesday).draws;
  if (table.empty()) return;
  const std::vector<kw::TGetippt>* tickets = ActiveTickets();
  QTabWidget* pages = ActiveResultPages();
  if (!tickets || !pages) return;
  const TFAuswertung::DayControls controls = main_.Controls(kw::DayOf(!wednesday));
  const int first = controls.from->currentIndex();
  const int last = controls.to->currentIndex();
  const bool detail = controls.detail->isChecked();
  // Both ends must index the table. The refusal check that follows decides on the range itself.
  if (first < 0 || last < 0 || first >= static_cast<int>(table.size()) || last >= static_cast<int>(table.size())) return;
  if (const std::string refusal = kw::CheckTotalPeriod(table, first, last, detail); !refusal.empty()) {
    state_.prompter.Information(Q(refusal));
    return;
  }

  inputs_ = kw::EvaluationInputsFor(inputs_, *tickets, Quotas());
  const std::size_t runLength = static_cast<std::size_t>(last - first + 1);
  // A detailed run longer than kw::kMaxDrawTabs draws goes into one list tab instead of a tab per
  // draw.
  const bool asList = detail && runLength > kw::kMaxDrawTabs;
  if (detail) {
    // Refused before the first tab: a run that does not fit would end in a crash far into it.
    const std::size_t draws = runLength;
    // The memory estimate matches the form chosen above, list or tabs, and is checked against what
    // availableMemory reports.
    const std::uint64_t needed =
        asList ? kw::DetailedListBytes(*inputs_, draws) : kw::DetailedRunBytes(*inputs_, draws);
    const std::string refusal =
        kw::CheckDetailedRunMemory(needed, draws, inputs_->tickets.size(), availableMemory());
    if (!refusal.empty()) {
      state_.prompter.Error(Q(refusal));
      return;
    }
  }
  // Cleared before the run, so a stop requested earlier does not end this run at its first draw.
  stop_ = false;
  period_ = {};
  bool anySyndicate = false;
  // Same test as ShareSource: any ticket with a TGNR above zero.
  for (const auto& t : *tickets) anySyndicate = anySyndicate || t.TGNR > 0;
  ++resultCounter_;

  if (!detail) {
    const kw::PeriodResult result = kw::EvaluatePeriodTotal(inputs_->rows, inputs_->tickets, table, first, last,
                                                            inputs_->Quotas(), EntryPending(), main_.Panel().superzahl);
    const QString caption = Q(kw::DateText(table[static_cast<std::size_t>(first)].datum)) + QStringLiteral(" - ") +
                            Q(kw::DateText(table[static_cast<std::size_t>(last)].datum));
    TFrameAuswGesamt* frame = NewPeriodTab(pages, resultCounter_, result.plan, caption);
    frame->ShowPeriod(result, anySyndicate, state_.locale, &state_.syndicates);
    if (TFrameAuswertung* ticketFrame = tabs_.ActiveFrame())
      ticketFrame->SetLastPeriod(wednesday, table[static_cast<std::size_t>(first)].datum,
                                 table[static_cast<std::size_t>(last)].datum);
    // The chart works on copies: tickets, draws and quotas may change before it is asked for.
    frame->SetChartSource(
        state_,
        [inputs = inputs_, draws = table, first, last, pending = EntryPending(), superzahl = main_.Panel().superzahl] {
          return kw::BuildPeriodBalance(inputs->rows, inputs->tickets, draws, first, last, inputs->Quotas(), pending,
                                        superzahl);
        },
        caption);
    // After a total run, period_ holds the whole range's totals, as PeriodTotals then reports.
    period_ = result.totals;
    return;
  }

  QPushButton* go = controls.go;
  QPushButton* stop = controls.stop;
  // True when the run has more than kLongRunDraws draws. With first 0, last 31 is 32 draws and 0 <
  // 1 holds. Last 30 is 31 draws and 0 < 0 fails, so shorter runs keep the go button.
  const bool swapped = first < last - (kLongRunDraws - 1);
  if (swapped) {
    go->hide();
    stop->show();
  }
  // The run keeps its own copies: the user may open or close ticket tabs while it yields.
  running_ = true;
  // running_ stays set until the end of this method. Every slot that starts an evaluation returns
  // while it is set, because processEvents below can deliver their clicks.
  const std::shared_ptr<const kw::EvaluationInputs> runInputs = inputs_;
  const std::vector<kw::TGewZahlen> runDraws(table.begin() + first, table.begin() + last + 1);
  // These QPointers turn null if the pages or the ticket frame are deleted while the run yields,
  // and the loops and steps below check them.
  QPointer<QTabWidget> runPages = pages;
  QPointer<TFrameAuswertung> runFrame = tabs_.ActiveFrame();
  if (runFrame) {
    // UniqueConnection keeps repeated runs from connecting the stop request more than once.
    connect(runFrame, &TFrameAuswertung::StopRequested, this, &EvaluationController::BStopMiClick,
            Qt::UniqueConnection);
    // The list is shown from its first draw on; tabs wait hidden until the run ends.
    runFrame->BeginLongRun(static_cast<int>(runDraws.size()), !asList);
  }
  int done = 0;
  if (asList) {
    const QString caption = Q(kw::DateText(runDraws.front().datum)) + QStringLiteral(" - ") +
                            Q(kw::DateText(runDraws.back().datum));
    QPointer<DetailListFrame> list =
        NewDetailListTab(runPages, resultCounter_, caption, runInputs, ShareSource(runInputs), state_.locale);
    QElapsedTimer sinceEvents;
    sinceEvents.start();
    for (const kw::TGewZahlen& draw : runDraws) {
      // Closing the list tab during the run ends it. The draws done so far stay counted in
      // period_.
      if (!list) break;
      kw::DetailDraw entry;
      entry.win = kw::WinningInputOfDraw(draw, EntryPending(), main_.Panel().superzahl);
      entry.plan = kw::PlanOfDate(draw.datum);
      // Only the day totals are kept per draw. The list frame evaluates a draw again when it is
      // shown.
      entry.day = kw::EvaluateDraw(runInputs->rows, runInputs->tickets, entry.win, entry.plan, runInputs->Quotas()).day;
      period_ += entry.day;
      entry.runningTotal = period_.Sum();
      list->AddDraw(std::move(entry));
      ++done;
      // The window answers between draws, yet a run of cheap draws is not slowed by repainting.
      if (done == 1 || sinceEvents.elapsed() >= 40 || done == static_cast<int>(runDraws.size())) {
        if (runFrame) runFrame->StepLongRun(done);
        QCoreApplication::processEvents();
        sinceEvents.restart();
      }
      // stop_ can only change inside processEvents, so a stop ends the run after the draw being
      // worked on.
      if (stop_) break;
    }
  } else {
    for (const kw::TGewZahlen& draw : runDraws) {
      if (!runPages) break;
      // Each draw gets its own tab through EvaluateStoredDraw, which also adds to period_ and
      // shows the running total.
      EvaluateStoredDraw(draw, runInputs, runPages);
      if (runFrame) runFrame->StepLongRun(++done);
      // Unlike the list loop, the tab loop yields after every draw.
      QCoreApplication::processEvents();
      if (stop_) break;
    }
  }
  // If the ticket frame still exists, it leaves its long-run state and records the run's first and
  // last date, also when the run was stopped.
  if (runFrame) {
    runFrame->EndLongRun();
    runFrame->SetLastPeriod(wednesday, runDraws.front().datum, runDraws.back().datum);
  }
  running_ = false;
  if (swapped) {
    stop->hide();
    go->show();
  }
  stop_ = false;
}

// Only sets the flag. The running loop reads it after its next processEvents.
void EvaluationController::BStopMiClick() { stop_ = true; }

// Closing result tabs ends panel-frame reuse. With all, the counter is reset, so new tabs are
// numbered from 1 again because it is raised before use.
void EvaluationController::ResultTabsClosed(bool all) {
  reuse_ = false;
  if (all) resultCounter_ = 0;
}
