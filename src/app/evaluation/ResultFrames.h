#pragma once
// Result tabs of a ticket tab: one draw (TFrameG2 / TFrameG2n) or a period (TFrameAuswGesamt / ...GPneu).
#include <QWidget>
#include <functional>
#include <memory>

#include "charts/ChartSeries.h"
#include "common/Format.h"
#include "evaluation/Evaluation.h"
#include "evaluation/ResultLines.h"
#include "syndicate/SyndicateTable.h"
#include "systems/RowFile.h"

class AppState;
class QLabel;
class QPushButton;
class QTableView;
class QTableWidget;
class QTabWidget;
class TicketLinesModel;
class DetailDrawModel;

// One draw: a line per ticket, the hit table and the day's gain.
class TFrameG2 : public QWidget {
  Q_OBJECT
 public:
  TFrameG2(kw::PrizePlan plan, QWidget* parent = nullptr);

  kw::PrizePlan Plan() const { return plan_; }
  // Builds the evaluation again when the ticket lines are to be shown; the tab keeps only this.
  using LineSource = std::function<kw::DrawEvaluation()>;
  // Totals and hit table from evaluation; the ticket lines from lines, built when first shown and
  // given up whenever the tab is hidden.
  // share: the syndicate share cell of each ticket (none when empty).
  void ShowEvaluation(const kw::DrawEvaluation& evaluation, LineSource lines, const kw::NumberLocale& loc,
                      kw::ShareText share = {});
  // "Gesamtgewinn" with the running total and "bis " + date.
  void ShowRunningTotal(const kw::Amount& total, const QString& date, const kw::NumberLocale& loc);
  // What the tab shows as one table, for printing and export: the ticket lines under their heading,
  // then the day's gain, the running total and the hit table.
  kw::TextGrid Table() const;
  // Whether the ticket lines are built now (only while shown, or after a cell was asked for).
  bool LinesHeld() const;

  QTableView* g2 = nullptr;  // the ticket lines, over a model that builds them on demand
  QTableWidget* g3 = nullptr;
  QLabel* LTagesgewinn = nullptr;
  QLabel* LGesamtgewinn = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* LHinweis = nullptr;  // the notes under the result: estimates, our own VEW schemes

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void ShowNotes();

  TicketLinesModel* lines_ = nullptr;
  bool widened_ = false;  // g2's columns fit its lines
  kw::PrizePlan plan_;
  bool estimated_ = false;
  bool totalEstimated_ = false;
  bool ownScheme_ = false;
};

class TFrameG2n : public TFrameG2 {
  Q_OBJECT
 public:
  explicit TFrameG2n(QWidget* parent = nullptr) : TFrameG2(kw::PrizePlan::New, parent) {}
};

// A period as a total: the summary on top, a line per draw below.
class TFrameAuswGesamt : public QWidget {
  Q_OBJECT
 public:
  TFrameAuswGesamt(kw::PrizePlan plan, QWidget* parent = nullptr);

  // syndicates: the table that names the syndicates of the tickets; their shares fill the share cells.
  void ShowPeriod(const kw::PeriodResult& result, bool anySyndicate, const kw::NumberLocale& loc,
                  const kw::SyndicateTable* syndicates = nullptr);
  // The summary under its heading, then the draw lines under theirs.
  kw::TextGrid Table() const;
  // "Diagramm" computes the chart's figures only when asked for.
  void SetChartSource(AppState& state, std::function<kw::PeriodBalance()> source, const QString& period);

  QTableWidget* g1 = nullptr;
  QTableWidget* g2 = nullptr;
  QLabel* LHinweis = nullptr;
  QPushButton* BDiagramm = nullptr;

 private:
  kw::PrizePlan plan_;
  AppState* state_ = nullptr;
  std::function<kw::PeriodBalance()> chartSource_;
  QString period_;
};

class TFrameAuswGesamtGPneu : public TFrameAuswGesamt {
  Q_OBJECT
 public:
  explicit TFrameAuswGesamtGPneu(QWidget* parent = nullptr) : TFrameAuswGesamt(kw::PrizePlan::New, parent) {}
};

// A long detailed run in one tab: its draws as a list ("gZiehungen"), the chosen draw's result
// beside it in a TFrameG2 ("frG" + k), evaluated again from the run's inputs whenever chosen.
class DetailListFrame : public QWidget {
  Q_OBJECT
 public:
  DetailListFrame(int k, std::shared_ptr<const kw::EvaluationInputs> inputs, kw::ShareText share,
                  const kw::NumberLocale& loc, QWidget* parent = nullptr);

  // Appends a draw of the run; the first one is chosen at once.
  void AddDraw(kw::DetailDraw draw);
  int DrawCount() const;
  // Shows the result of draw i (0-based) beside the list.
  void ChooseDraw(int i);
  TFrameG2* Result() const { return result_; }

  QTableView* gZiehungen = nullptr;

 private:
  void ShowDraw(int i);

  int k_;
  std::shared_ptr<const kw::EvaluationInputs> inputs_;
  kw::ShareText share_;
  kw::NumberLocale loc_;
  DetailDrawModel* model_ = nullptr;
  TFrameG2* result_ = nullptr;
};

// Creates result tab "TabG" + k (tag k) with its frame "frG" + k in the result page control and
// makes it current, unless the page control is hidden for a bulk run.
TFrameG2* NewResultTab(QTabWidget* pages, int k, kw::PrizePlan plan, const QString& caption);
TFrameAuswGesamt* NewPeriodTab(QTabWidget* pages, int k, kw::PrizePlan plan, const QString& caption);
DetailListFrame* NewDetailListTab(QTabWidget* pages, int k, const QString& caption,
                                  std::shared_ptr<const kw::EvaluationInputs> inputs, kw::ShareText share,
                                  const kw::NumberLocale& loc);

// The table of a result tab (a page of the result page control) and the screen widths of its
// columns; an empty grid for any other page.
kw::TextGrid ResultTabTable(QWidget* tab);
std::vector<int> ResultTabColumnWidths(QWidget* tab);
