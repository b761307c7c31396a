#pragma once
// Panel, single-day and period evaluations of the active ticket tab, shown as result tabs.
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

#include "evaluation/Evaluation.h"
#include "evaluation/ResultLines.h"

class AppState;
class TFAuswertung;
class TicketTabs;
class TFrameAuswertung;
class TFrameG2;
class QTabWidget;

class EvaluationController : public QObject {
  Q_OBJECT
 public:
  EvaluationController(AppState& state, TFAuswertung& main, TicketTabs& tabs);

  int ResultCounter() const { return resultCounter_; }
  bool ReuseFlag() const { return reuse_; }
  kw::DayTotals PeriodTotals() const { return period_; }
  bool Running() const { return running_; }
  // The memory a detailed run may take; tests pretend a small machine.
  std::function<std::optional<std::uint64_t>()> availableMemory = kw::AvailableMemoryBytes;

 public slots:
  // fromButton: the checks of the button run (ticket tab, winning numbers).
  void BAuswertenClick(bool fromButton = true);
  void BAktuellMiClick(bool wednesday);
  void BLosMiClick(bool wednesday);
  void BStopMiClick();
  // The panel changed (a draw shown, the panel cleared): the next panel evaluation opens a new tab.
  void ClearReuse() { reuse_ = false; }
  // A ticket tab's result tabs were closed.
  void ResultTabsClosed(bool all);

 private:
  kw::QuotaTables Quotas() const;
  bool EntryPending() const;
  const std::vector<kw::TGetippt>* ActiveTickets() const;
  QTabWidget* ActiveResultPages() const;
  // The syndicate share cell of each ticket of inputs; empty when no ticket has a syndicate.
  kw::ShareText ShareSource(const std::shared_ptr<const kw::EvaluationInputs>& inputs) const;
  void EvaluateStoredDraw(const kw::TGewZahlen& draw, const std::shared_ptr<const kw::EvaluationInputs>& inputs,
                          QTabWidget* pages);

  AppState& state_;
  TFAuswertung& main_;
  TicketTabs& tabs_;
  // Tickets, their rows and the quotas of the last evaluation, shared with its result tabs.
  std::shared_ptr<const kw::EvaluationInputs> inputs_;
  int resultCounter_ = 0;
  bool reuse_ = false;
  QPointer<TFrameG2> lastPanelFrame_;
  kw::DayTotals period_;
  bool stop_ = false;
  bool running_ = false;
};
