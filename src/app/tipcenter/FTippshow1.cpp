/*
 * Runs the tip center's main window: the criteria row, with pool and bank counts and a budget spin
 * box, a tab area of closable result pages, and the navigation between it, the number pool dialog
 * and the all-systems browser. The window registers itself in state_.windows.tippshow so
 * OpenTipCenter reuses one instance, and the destructor clears that slot. A search sends counts
 * and budget to kw::TippSuchen and, depending on the outcome, shows a message, adds one FFrTipp1
 * page per system, or adds one alternatives page. Continuing from the pool, browser or an
 * alternatives page asks a kw function for the next step: build a page directly, or reopen the
 * number pool with a preselection request.
 */
#include "tipcenter/FTippshow1.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/AppState.h"
#include "common/Prompter.h"
#include "common/WidgetSupport.h"
#include "tipcenter/BudgetSearch.h"
#include "tipcenter/FFrTipp1.h"
#include "tipcenter/FTipppool.h"
#include "tipcenter/ResultPage.h"
#include "tipcenter/SystemPickers.h"
#include "tipcenter/TipCenterNavigation.h"
#include "help/HelpTopics.h"
#include "help/HelpWindow.h"

namespace {

// A read-only count starting at "0". It never takes focus; ShowCounts fills it from state.
QLineEdit* Display(QWidget* parent, const char* name) {
  auto* e = Named(new QLineEdit(QStringLiteral("0"), parent), name);
  e->setReadOnly(true);
  e->setAlignment(Qt::AlignCenter);
  e->setFixedWidth(50);
  e->setFocusPolicy(Qt::NoFocus);
  return e;
}

}  // namespace

FTippshow1::FTippshow1(AppState& state, QWidget* parent) : QWidget(parent, Qt::Window), state_(state) {
  setObjectName(QStringLiteral("FTippshow1"));
  setWindowTitle(QStringLiteral("Tipp-Center - Anzeige der Vorschläge oder Alternativen"));
  // The constructor itself registers the window, which is how OpenTipCenter finds the one
  // instance.
  state_.windows.tippshow = this;
  auto* layout = new QVBoxLayout(this);

  auto* top = new QHBoxLayout;
  auto* texts = new QVBoxLayout;
  auto* heading = new QLabel(QStringLiteral("Tipp-Center"), this);
  QFont big = heading->font();
  big.setPointSize(big.pointSize() + 6);
  big.setBold(true);
  heading->setFont(big);
  texts->addWidget(heading);
  for (const QString& text :
       {QStringLiteral("Hier finden Sie auch Tippkonditionen, die Ihnen die Lotto-Gesellschaften nicht bieten."),
        QStringLiteral("Wählen Sie rechts Ihre Kriterien oder klicken Sie unten auf \"Alle Systeme\", um einen "
                       "Überblick zu bekommen.")}) {
    auto* label = new QLabel(text, this);
    label->setWordWrap(true);
    texts->addWidget(label);
  }
  texts->addStretch();
  top->addLayout(texts, 1);

  auto* criteria = new QGridLayout;
  EPZ = Display(this, "EPZ");
  EBZ = Display(this, "EBZ");
  bsSkinSpeedButton1 = Named(new QPushButton(QStringLiteral("Wählen..."), this), "bsSkinSpeedButton1");
  bsSkinSpeedButton2 = Named(new QPushButton(QStringLiteral("Wählen..."), this), "bsSkinSpeedButton2");
  spin3 = Named(new QSpinBox(this), "spin3");
  spin3->setRange(0, kw::kMaxBudget);
  spin3->setSingleStep(1);
  // The spin box starts at 20 euro; each search reads its current value as the budget.
  spin3->setValue(20);
  spin3->setGroupSeparatorShown(true);
  spin3->setFixedWidth(80);
  BSuche = Named(new QPushButton(QStringLiteral("Tipp suchen"), this), "BSuche");
  criteria->addWidget(new QLabel(QStringLiteral("Anzahl der Tippzahlen"), this), 0, 0);
  criteria->addWidget(EPZ, 0, 1);
  criteria->addWidget(bsSkinSpeedButton1, 0, 2);
  criteria->addWidget(new QLabel(QStringLiteral("...davon Bankzahlen"), this), 1, 0);
  criteria->addWidget(EBZ, 1, 1);
  criteria->addWidget(bsSkinSpeedButton2, 1, 2);
  criteria->addWidget(new QLabel(QStringLiteral("Budget in Euro"), this), 2, 0);
  criteria->addWidget(spin3, 2, 1);
  criteria->addWidget(new QLabel(QStringLiteral("(8 - 9.999 Euro)"), this), 2, 2);
  criteria->addWidget(BSuche, 3, 0, 1, 3);
  top->addLayout(criteria);
  layout->addLayout(top);

  PC1 = Named(new QTabWidget(this), "PC1");
  PC1->setUsesScrollButtons(true);
  PC1->setTabsClosable(true);  // every search adds pages; the player closes what is done with
  connect(PC1, &QTabWidget::tabCloseRequested, this, [this](int index) {
    // The tab is removed first and the page deleted later, so it is not destroyed while the tab
    // widget is still delivering this signal.
    QWidget* page = PC1->widget(index);
    PC1->removeTab(index);
    if (page) page->deleteLater();
  });
  layout->addWidget(PC1, 1);

  auto* bottom = new QHBoxLayout;
  BAlles = Named(new QPushButton(QStringLiteral("Alle Systeme"), this), "BAlles");
  bsSkinSpeedButton19 = Named(new QToolButton(this), "bsSkinSpeedButton19");
  bsSkinSpeedButton19->setText(QStringLiteral("?"));
  bsSkinSpeedButton19->setToolTip(QStringLiteral("Programm-Hilfe"));
  connect(bsSkinSpeedButton19, &QToolButton::clicked, this, [this] { ShowHelpTopic(state_, this, help::kTipCenter); });
  SetWindowHelpTopic(state_, this, help::kTipCenter);
  bsSkinSpeedButton3 = Named(new QPushButton(QStringLiteral("Sch&ließen"), this), "bsSkinSpeedButton3");
  bottom->addWidget(BAlles);
  bottom->addStretch();
  bottom->addWidget(bsSkinSpeedButton19);
  bottom->addWidget(bsSkinSpeedButton3);
  layout->addLayout(bottom);
  for (QPushButton* b : {BSuche, bsSkinSpeedButton1, bsSkinSpeedButton2, BAlles, bsSkinSpeedButton3})
    b->setAutoDefault(false);

  // Made once and parented here, without delete-on-close, so its state and connections last as
  // long as this window.
  pool_ = new FTipppool(state_, this);
  // Reads EPZ, which ShowCounts keeps equal to PoolAnzahl, as the random fill's target.
  pool_->shownPoolCount = [this] { return EPZ->text().toInt(); };
  connect(pool_, &FTipppool::CountsChanged, this, &FTippshow1::ShowCounts);
  connect(pool_, &FTipppool::ContinueRequested, this, &FTippshow1::PoolContinue);
  connect(pool_, &FTipppool::BackToResults, this, [this] { show(); });
  // However the number pool closes, the tip center it stood in for comes back.
  connect(pool_, &QDialog::finished, this, [this] {
    if (!hiddenForPool_) return;
    hiddenForPool_ = false;
    show();
    raise();
  });
  // The selection is cleared only if the browser has been made.
  connect(pool_, &FTipppool::PreselectionCancelled, this, [this] {
    if (browser_) browser_->ClearSelection();
  });

  connect(BSuche, &QPushButton::clicked, this, &FTippshow1::BSucheClick);
  connect(bsSkinSpeedButton1, &QPushButton::clicked, this, &FTippshow1::bsSkinSpeedButton1Click);
  connect(bsSkinSpeedButton2, &QPushButton::clicked, this, &FTippshow1::bsSkinSpeedButton2Click);
  connect(BAlles, &QPushButton::clicked, this, &FTippshow1::BAllesClick);
  connect(bsSkinSpeedButton3, &QPushButton::clicked, this, &QWidget::close);
  ShowCounts();
  resize(1100, 680);  // three lists side by side with their prices
}

// Clears the registry only if it still points at this window.
FTippshow1::~FTippshow1() {
  if (state_.windows.tippshow == this) state_.windows.tippshow = nullptr;
}

void FTippshow1::ShowCounts() {
  EPZ->setText(QString::number(state_.tipCenter.PoolAnzahl));
  EBZ->setText(QString::number(state_.tipCenter.BankAnzahl));
}

// Made on first use, parented here; its ContinueRequested leads to BrowserContinue.
FAllesysteme* FTippshow1::Browser() {
  if (!browser_) {
    browser_ = new FAllesysteme(state_, this);
    connect(browser_, &FAllesysteme::ContinueRequested, this, &FTippshow1::BrowserContinue);
  }
  return browser_;
}

// --- pages ---------------------------------------------------------------------

FFrTipp1* FTippshow1::BuildResultPage(int sub, int n, int budget) {
  // kw::BuildResultPage works out the page and caption from Suchlauf, sub, system and both pools.
  // The page is moved into the frame, and its tab becomes current.
  const kw::TipCenterState& tc = state_.tipCenter;
  kw::ResultPage page = kw::BuildResultPage(tc.Suchlauf, sub, n, tc.Zahlenpool, tc.Bankpool, state_.locale);
  page.budget = budget;
  const QString caption = Q(page.caption);
  auto* frame = new FFrTipp1(state_, std::move(page), PC1);
  PC1->setCurrentIndex(PC1->addTab(frame, caption));
  return frame;
}

FFrAlternativen* FTippshow1::BuildAlternativesPage(int a, int affordableRows) {
  // The page gets the affordable row count and the current counts; its ContinueRequested leads to
  // AlternativeContinue.
  auto* frame = new FFrAlternativen(state_, affordableRows, state_.tipCenter.PoolAnzahl, state_.tipCenter.BankAnzahl, PC1);
  connect(frame, &FFrAlternativen::ContinueRequested, this, &FTippshow1::AlternativeContinue);
  PC1->setCurrentIndex(PC1->addTab(frame, QStringLiteral("Alternative %1").arg(a)));
  return frame;
}

void FTippshow1::BSucheClick() {
  kw::TipCenterState& tc = state_.tipCenter;
  kw::BudgetRequest request;
  request.numbers = tc.PoolAnzahl;
  request.banks = tc.BankAnzahl;
  request.budget = spin3->value();
  // Only with an active preselection notice does the preselected system's row count go into the
  // request.
  if (tc.preselectionNotice) request.preselectedRows = tc.GewaehltesSystem.r;
  const kw::BudgetSearchResult result = kw::TippSuchen(request, tc.Suchlauf, tc.Alternativlauf, state_.locale);
  // Refused and FullSystem only show the message. Systems adds pages numbered from 1, for example
  // three systems give subs 1, 2 and 3, each with the search's budget. Alternatives adds one page.
  switch (result.outcome) {
    case kw::BudgetOutcome::Refused:
    case kw::BudgetOutcome::FullSystem:
      state_.prompter.Information(Q(result.message));
      return;
    case kw::BudgetOutcome::Systems:
      for (std::size_t i = 0; i < result.systems.size(); ++i)
        BuildResultPage(static_cast<int>(i) + 1, result.systems[i], request.budget);
      return;
    case kw::BudgetOutcome::Alternatives:
      BuildAlternativesPage(result.alternativePage, result.band.rows);
      return;
  }
}

// --- navigation ----------------------------------------------------------------

void FTippshow1::ShowNumberPool() {
  // Redrawn before showing, so it reflects changes made since it was last visible.
  pool_->ShowState();
  pool_->setWindowModality(Qt::ApplicationModal);
  pool_->show();
  pool_->raise();
  pool_->activateWindow();
}

void FTippshow1::bsSkinSpeedButton1Click() {
  // When BeginChoosingNumbers returns true and the browser exists, the browser's selection is
  // dropped before the pool opens.
  if (kw::BeginChoosingNumbers(state_.tipCenter) && browser_) browser_->ClearSelection();
  ShowNumberPool();
}

void FTippshow1::bsSkinSpeedButton2Click() {
  if (kw::BeginChoosingNumbers(state_.tipCenter) && browser_) browser_->ClearSelection();
  // Goes through the pool's own handler, which places the bank pool relative to the number pool's
  // frame.
  pool_->BBankPoolAufrufenClick();
}

void FTippshow1::BAllesClick() {
  FAllesysteme* browser = Browser();
  browser->setWindowModality(Qt::ApplicationModal);
  browser->showNormal();
  browser->raise();
  browser->activateWindow();
}

void FTippshow1::PoolContinue() {
  // Counts are refreshed first, since the pool may have changed them. In every branch the window
  // is then shown and raised. A page built here has budget 0.
  ShowCounts();
  const kw::PoolContinueStep step = kw::ContinueFromNumberPool(state_.tipCenter);
  switch (step.next) {
    case kw::PoolNext::CloseResultWindow:
      break;  // the numbers were chosen from here: back to the result window as it was
    case kw::PoolNext::BuildPage:
      BuildResultPage(1, step.system);  // numbered as every other page
      break;
    case kw::PoolNext::RunSearch:
      BSucheClick();
      break;
  }
  show();
  raise();
}

void FTippshow1::BrowserContinue() {
  const kw::PickContinueStep step = kw::ContinueFromBrowser(state_.tipCenter);
  // Either a page is built at once, or the number pool opens with the request text and its Weiter
  // flag. Unlike AlternativeContinue, this window stays visible.
  if (step.buildPage) {
    BuildResultPage(1, step.system);
    return;
  }
  pool_->ShowPreselection(Q(step.request), step.poolWeiter);
  ShowNumberPool();
}

void FTippshow1::AlternativeContinue() {
  const kw::PickContinueStep step = kw::ContinueFromAlternative(state_.tipCenter);
  if (step.buildPage) {
    BuildResultPage(1, step.system);
    return;
  }
  // hiddenForPool_ lets the pool's finished handler bring this window back, however the pool
  // closes.
  hide();
  hiddenForPool_ = true;
  pool_->ShowPreselection(Q(step.request), step.poolWeiter);
  ShowNumberPool();
}

FTippshow1* OpenTipCenter(AppState& state, QWidget* owner) {
  // The constructor stores itself in state.windows.tippshow, so the pointer from new need not be
  // kept; BringUp then shows the single instance.
  if (!state.windows.tippshow) new FTippshow1(state, owner);
  BringUp(state.windows.tippshow);
  return state.windows.tippshow;
}
