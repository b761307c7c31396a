/*
 * Prepares tip rows for online play. Rows handed in are grouped onto slips, and each slip is shown
 * as a TFrameOnlineSpiel tab whose controls write straight into its entry in slips_. The checked
 * slips are then opened one after another as addresses at the configured agency. slips_, frames_,
 * the tabs and the list l1 grow together, so index k-1 in each belongs to slip k, and a frame's
 * Tag is that k. The group Gr1 applies one setting to every frame, and changes recompute the cost
 * label. The dialog registers in state.windows.onlineSpiel and is built once through
 * OnlinePlayWindow.
 */
#include "online/TFOnlineSpiel.h"

#include <QApplication>
#include <QCheckBox>
#include <QEventLoop>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <chrono>

#include "common/AppState.h"
#include "common/GridModel.h"
#include "common/Prompter.h"
#include "common/WidgetSupport.h"
#include "help/HelpTopics.h"
#include "help/HelpWindow.h"
#include "online/Download.h"
#include "online/OpenExternal.h"
#include "settings/TFOptionen.h"

namespace {

OptionsRadioGroup* DrawGroup(QWidget* parent) {
  auto* group = new OptionsRadioGroup(QStringLiteral("Für Ziehung..."), QStringLiteral("RGV"), parent);
  // Qt allows a widget only one layout, so the old one must be deleted before the horizontal one
  // is installed. The items Mi, Sa and Mi/Sa get indices 0, 1 and 2, the values that go into a
  // slip's draw.
  delete group->layout();  // three columns
  new QHBoxLayout(group);
  for (const char* item : {"Mi", "Sa", "Mi/Sa"}) group->AddItem(QLatin1String(item));
  return group;
}

// Each call seeds a new source from the steady clock's current tick count.
kw::RandomSource ClockRandom() {
  return kw::SeededRandomSource(
      static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
}

// Waits without blocking the windows.
void Pause(int ms) {
  // A non-positive delay returns at once. Otherwise a nested loop runs until the timer quits it,
  // and events, clicks included, are handled meanwhile.
  if (ms <= 0) return;
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

}  // namespace

// --- TFrameOnlineSpiel ---------------------------------------------------------------

TFrameOnlineSpiel::TFrameOnlineSpiel(int k, QWidget* parent) : QWidget(parent), tag_(k) {
  // k is the 1-based slip number; it also goes into the object name and the Tag of ENummer.
  setObjectName(QStringLiteral("frSchein%1").arg(k));
  auto* layout = new QHBoxLayout(this);

  // Row 0 holds "Nr." and " Z1" to " Z6". Rows 1 to kOnlineBoxes hold their row number in column
  // 0, and ShowRows fills columns 1 to 6.
  kw::TextGrid heading(7, 13);
  heading.At(0, 0) = "Nr.";
  for (int c = 1; c <= 6; ++c) heading.At(0, c) = " Z" + std::to_string(c);
  for (int r = 1; r <= kw::kOnlineBoxes; ++r) heading.At(r, 0) = "  " + std::to_string(r);
  model_ = new GridModel(this);
  model_->SetGrid(heading);
  model_->SetColumnAlignments({Qt::AlignLeft | Qt::AlignVCenter});
  G1 = Named(new QTableView(this), "G1");
  G1->setModel(model_);
  G1->verticalHeader()->hide();
  G1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  KeepGridGeometry(G1, {36}, 34, 20);
  // 36 + 6 × 34 + 6 = 246 pixels: the number column, six number columns of 34, and a margin.
  G1->setMinimumWidth(36 + 6 * 34 + 6);
  layout->addWidget(G1);

  auto* right = new QVBoxLayout;
  RGV = DrawGroup(this);
  right->addWidget(RGV);
  auto* number = new QGroupBox(QStringLiteral("Nummer für Spiel 77 und Super 6"), this);
  auto* numberLayout = new QHBoxLayout(number);
  ENummer = Named(new QLineEdit(number), "ENummer");
  // Seven characters, matching the seven-digit check that ConnectFrame applies when editing ends.
  ENummer->setMaxLength(7);
  QFont big = ENummer->font();
  big.setBold(true);
  big.setPointSizeF(big.pointSizeF() * 1.5);
  ENummer->setFont(big);
  ENummer->setProperty("Tag", k);
  bsSkinSpeedButton1 = Named(new QPushButton(QStringLiteral("Neu"), number), "bsSkinSpeedButton1");
  bsSkinSpeedButton1->setToolTip(QStringLiteral("Eine neue Scheinnummer auslosen"));
  numberLayout->addWidget(ENummer);
  numberLayout->addWidget(bsSkinSpeedButton1);
  right->addWidget(number);
  auto* games = new QGroupBox(QStringLiteral("Mitspiel bei..."), this);
  auto* gamesLayout = new QVBoxLayout(games);
  cb77 = Named(new QCheckBox(QStringLiteral("Spiel 77"), games), "cb77");
  cb6 = Named(new QCheckBox(QStringLiteral("Super 6"), games), "cb6");
  cbGS = Named(new QCheckBox(QStringLiteral("GlücksSpirale"), games), "cbGS");
  for (QCheckBox* b : {cb77, cb6, cbGS}) gamesLayout->addWidget(b);
  right->addWidget(games);
  cbDauer = Named(new QCheckBox(QStringLiteral("Dauerspielschein"), this), "cbDauer");
  right->addWidget(cbDauer);
  right->addStretch();
  layout->addLayout(right);
}

// cells is flat, six per row. For example, cells 0–5 fill row 1 and cells 6–11 fill row 2, columns
// 1 to 6; no more than kOnlineBoxes rows are written.
void TFrameOnlineSpiel::ShowRows(const std::vector<std::string>& cells) {
  for (std::size_t i = 0; i * 6 < cells.size() && i < std::size_t(kw::kOnlineBoxes); ++i)
    model_->SetRowCells(int(i) + 1, 1, {cells.begin() + std::ptrdiff_t(i * 6), cells.begin() + std::ptrdiff_t(i * 6 + 6)});
}

// --- TFOnlineSpiel -------------------------------------------------------------------

TFOnlineSpiel::TFOnlineSpiel(AppState& state, QWidget* parent) : QDialog(parent), state_(state) {
  setObjectName(QStringLiteral("TFOnlineSpiel"));
  setWindowTitle(QStringLiteral("%1 %2 - online spielen").arg(QLatin1String(kAppTitle), QLatin1String(kVersionText)));
  // Registers for OnlinePlayWindow; the destructor clears this entry only while it still points
  // here.
  state_.windows.onlineSpiel = this;
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  layout->addLayout(top, 1);

  PC1 = Named(new QTabWidget(this), "PC1");
  PC1->setMinimumWidth(400);
  top->addWidget(PC1, 1);

  auto* right = new QVBoxLayout;
  top->addLayout(right);
  auto* explanation = new QLabel(QStringLiteral("Ihre Tippreihen werden durch Klick auf den Button unten automatisch "
                                                "übermittelt. "),
                                 this);
  explanation->setWordWrap(true);
  right->addWidget(explanation);
  auto* hint = new QLabel(
      QStringLiteral("Demarkieren Sie in folgender Liste die Scheine, die nicht gespielt werden sollen"), this);
  hint->setWordWrap(true);
  right->addWidget(hint);
  l1 = Named(new QListWidget(this), "l1");
  l1->setMaximumWidth(190);
  right->addWidget(l1, 1);
  LKosten = Named(new QLabel(this), "LKosten");
  QFont bold = LKosten->font();
  bold.setBold(true);
  LKosten->setFont(bold);
  right->addWidget(LKosten);
  bsSkinButton1 = Named(new QPushButton(QStringLiteral("Scheine online spielen"), this), "bsSkinButton1");
  right->addWidget(bsSkinButton1);

  Gr1 = Named(new QGroupBox(QStringLiteral("Einstellungen für alle Spielscheine"), this), "Gr1");
  auto* all = new QHBoxLayout(Gr1);
  B77 = Named(new QPushButton(QStringLiteral("Spiel 77"), Gr1), "B77");
  B6 = Named(new QPushButton(QStringLiteral("Super 6"), Gr1), "B6");
  BGS = Named(new QPushButton(QStringLiteral("Glücksspirale"), Gr1), "BGS");
  for (QPushButton* b : {B77, B6, BGS}) {
    b->setCheckable(true);
    // Tag 0 means the button's next click turns its game on for every slip (see ToggleAll).
    b->setProperty("Tag", 0);
    b->setToolTip(QStringLiteral("Für alle Scheine an- oder abwählen"));
    all->addWidget(b);
  }
  RGV = DrawGroup(Gr1);
  all->addWidget(RGV);
  cbDauer = Named(new QCheckBox(QStringLiteral("Dauerspielschein"), Gr1), "cbDauer");
  all->addWidget(cbDauer);
  layout->addWidget(Gr1);

  auto* bottom = new QHBoxLayout;
  // The note is built from the [Online] ini settings and built again in showEvent.
  LHinweis = Named(new QLabel(Q(kw::AgencyNote(AgencyConfig())), this), "LHinweis");
  LHinweis->setWordWrap(true);
  bottom->addWidget(LHinweis, 1);
  BHilfe = Named(new QPushButton(QStringLiteral("Hilfe"), this), "BHilfe");
  connect(BHilfe, &QPushButton::clicked, this, [this] { ShowHelpTopic(state_, this, help::kOnlinePlay); });
  BSchliessen = Named(new QPushButton(QStringLiteral("Sch&ließen"), this), "BSchliessen");
  bottom->addWidget(BHilfe);
  bottom->addWidget(BSchliessen);
  layout->addLayout(bottom);
  // In a QDialog, Enter presses an auto-default button. With none, Enter in a number field only
  // ends editing and cannot start the online play.
  for (QPushButton* b : findChildren<QPushButton*>()) b->setAutoDefault(false);

  connect(bsSkinButton1, &QPushButton::clicked, this, &TFOnlineSpiel::bsSkinButton1Click);
  connect(B77, &QPushButton::clicked, this, &TFOnlineSpiel::B77Click);
  connect(B6, &QPushButton::clicked, this, &TFOnlineSpiel::B6Click);
  connect(BGS, &QPushButton::clicked, this, &TFOnlineSpiel::BGSClick);
  connect(RGV, &OptionsRadioGroup::ItemClicked, this, &TFOnlineSpiel::RGVClick);
  connect(cbDauer, &QCheckBox::clicked, this, &TFOnlineSpiel::cbDauerClick);
  connect(l1, &QListWidget::itemChanged, this, &TFOnlineSpiel::RecalcOnlineCost);
  connect(PC1, &QTabWidget::currentChanged, this, &TFOnlineSpiel::UpdateGroupEnabled);
  connect(BSchliessen, &QPushButton::clicked, this, &QDialog::reject);

  setMinimumWidth(625);
  resize(860, 560);
  // There are no slips yet, so the cost is zero and Gr1 is disabled until a tab exists.
  RecalcOnlineCost();
  UpdateGroupEnabled();
}

TFOnlineSpiel::~TFOnlineSpiel() {
  if (state_.windows.onlineSpiel == this) state_.windows.onlineSpiel = nullptr;
}

kw::OnlineAgencyConfig TFOnlineSpiel::AgencyConfig() const {
  const QSettings ini(state_.IniPath(), QSettings::IniFormat);
  // The four keys are read from the [Online] group on every call; a missing key gives an empty
  // string after trimming.
  auto value = [&ini](const char* key) {
    return ini.value(QStringLiteral("Online/") + QLatin1String(key)).toString().trimmed().toStdString();
  };
  return {value("AgencyHost"), value("AffiliatePrefix"), value("AffiliateSuffix"), value("MarketingCode")};
}

TFrameOnlineSpiel* TFOnlineSpiel::Frame(int k) const {
  // k is 1-based; 0 or anything past the last frame gives nullptr.
  return k >= 1 && k <= int(frames_.size()) ? frames_[std::size_t(k - 1)] : nullptr;
}

void TFOnlineSpiel::AddOnlineSlip(int k, TFrameOnlineSpiel* frame) {
  auto* tab = Named(new QWidget, QStringLiteral("TabG%1").arg(k));
  auto* tabLayout = new QVBoxLayout(tab);
  tabLayout->setContentsMargins(2, 2, 2, 2);
  frame->setParent(tab);
  tabLayout->addWidget(frame);
  PC1->addTab(tab, QStringLiteral("Schein %1").arg(k));
  auto* item = new QListWidgetItem(QStringLiteral("Schein %1").arg(k));
  item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
  // While the blocker lives, l1 emits no itemChanged for the new item, so no cost is computed
  // halfway; HandRowsToOnlinePlay recomputes it later through RGVClick.
  const QSignalBlocker quiet(l1);
  item->setCheckState(Qt::Checked);
  l1->addItem(item);
  // The newest slip's tab becomes the visible one.
  PC1->setCurrentWidget(tab);
}

void TFOnlineSpiel::ConnectFrame(TFrameOnlineSpiel* frame) {
  // The handlers index slips_ with i = Tag - 1, so the slip must already be in slips_ when the
  // frame is connected.
  const std::size_t i = std::size_t(frame->Tag() - 1);
  connect(frame->cb77, &QCheckBox::toggled, this, [this, i](bool on) {
    slips_[i].spiel77 = on;
    RecalcOnlineCost();
  });
  connect(frame->cb6, &QCheckBox::toggled, this, [this, i](bool on) {
    slips_[i].super6 = on;
    RecalcOnlineCost();
  });
  connect(frame->cbGS, &QCheckBox::toggled, this, [this, i](bool on) {
    slips_[i].gs = on;
    RecalcOnlineCost();
  });
  // The standing flag is only stored; no cost recalculation follows.
  connect(frame->cbDauer, &QCheckBox::toggled, this, [this, i](bool on) { slips_[i].standing = on; });
  connect(frame->RGV, &OptionsRadioGroup::ItemClicked, this, [this, i](int index) {
    slips_[i].draw = index;
    RecalcOnlineCost();
  });
  // A typed number counts once it is a whole slip number; anything else goes back to the stored one.
  connect(frame->ENummer, &QLineEdit::editingFinished, this, [this, i, frame] {
    const QString typed = frame->ENummer->text().trimmed();
    // Exactly seven digits after trimming. Example: " 0123456 " is stored as "0123456", while
    // "123456" is dropped and the field shows the stored number again.
    static const QRegularExpression slipNumber(QStringLiteral("^[0-9]{7}$"));
    if (slipNumber.match(typed).hasMatch()) slips_[i].number = typed.toStdString();
    frame->ENummer->setText(Q(slips_[i].number));
  });
  connect(frame->bsSkinSpeedButton1, &QPushButton::clicked, this, [this, i, frame] {
    // Every click draws a new number from a freshly seeded source.
    slips_[i].number = kw::NewSlipNumber(ClockRandom(), true);
    frame->ENummer->setText(Q(slips_[i].number));
  });
}

// On a grouping error the message is shown and 0 is returned with nothing added. New slips follow
// the existing ones: with 2 already present and 3 new, the frames get k = 3, 4 and 5.
int TFOnlineSpiel::HandRowsToOnlinePlay(const kw::TextGrid& grid, bool slipNumbersInColumn7) {
  kw::OnlineGrouping grouping = kw::GroupRowsOntoOnlineSlips(grid, ClockRandom());
  if (!grouping.error.empty()) {
    state_.prompter.Error(Q(grouping.error));
    return 0;
  }
  if (slipNumbersInColumn7) kw::TakeImportedSlipNumbers(grouping.slips, grid);
  for (std::size_t n = 0; n < grouping.slips.size(); ++n) {
    // The slip is pushed before its frame is made, so k, the tab, the list item and ConnectFrame's
    // index all refer to the same slip.
    slips_.push_back(grouping.slips[n]);
    const int k = int(slips_.size());
    auto* frame = new TFrameOnlineSpiel(k);
    frames_.push_back(frame);
    AddOnlineSlip(k, frame);
    frame->ShowRows(grouping.cells[n]);
    frame->ENummer->setText(Q(slips_.back().number));
    ConnectFrame(frame);
  }
  // state_.today replaces the system date when set. The draw preselected from the weekday (1
  // Monday to 7 Sunday) is applied through RGVClick to every frame, earlier ones included, and the
  // cost is recomputed.
  const QDate today = state_.today ? state_.today() : QDate::currentDate();
  RGV->SetItemIndex(kw::PreselectedDraw(today.dayOfWeek()));
  RGVClick(RGV->ItemIndex());
  UpdateGroupEnabled();
  return int(grouping.slips.size());
}

std::vector<bool> TFOnlineSpiel::CheckedSlips() const {
  std::vector<bool> checked;
  // One flag per list item in list order, which is also the order of slips_.
  for (int i = 0; i < l1->count(); ++i) checked.push_back(l1->item(i)->checkState() == Qt::Checked);
  return checked;
}

void TFOnlineSpiel::RecalcOnlineCost() {
  cost_ = kw::OnlineCost(slips_, CheckedSlips());
  LKosten->setText(Q(kw::OnlineCostText(cost_, state_.locale)));
}

void TFOnlineSpiel::ToggleAll(QPushButton* button, QCheckBox* TFrameOnlineSpiel::*box) {
  // A Tag of 0 turns the game on for all frames and sets Tag to 1; the next click clears all of
  // them. Each setChecked emits toggled only on a real change, and the ConnectFrame handlers then
  // update slips_ and the cost.
  const bool on = button->property("Tag").toInt() == 0;
  for (TFrameOnlineSpiel* frame : frames_) (frame->*box)->setChecked(on);
  button->setProperty("Tag", on ? 1 : 0);
  button->setChecked(on);
}

void TFOnlineSpiel::B77Click() { ToggleAll(B77, &TFrameOnlineSpiel::cb77); }
void TFOnlineSpiel::B6Click() { ToggleAll(B6, &TFrameOnlineSpiel::cb6); }
void TFOnlineSpiel::BGSClick() { ToggleAll(BGS, &TFrameOnlineSpiel::cbGS); }

void TFOnlineSpiel::RGVClick(int index) {
  // Sets each frame's group and writes the draw into slips_ directly; the cost is computed once at
  // the end.
  for (TFrameOnlineSpiel* frame : frames_) {
    frame->RGV->SetItemIndex(index);
    slips_[std::size_t(frame->Tag() - 1)].draw = index;
  }
  RecalcOnlineCost();
}

void TFOnlineSpiel::cbDauerClick(bool on) {
  // Through toggled, the ConnectFrame handler stores the standing flag of each slip.
  for (TFrameOnlineSpiel* frame : frames_) frame->cbDauer->setChecked(on);
}

// Enabled only while at least one slip tab exists.
void TFOnlineSpiel::UpdateGroupEnabled() { Gr1->setEnabled(PC1->count() > 0); }

void TFOnlineSpiel::showEvent(QShowEvent* event) {
  UpdateGroupEnabled();
  // Read again so that settings changed while the window was hidden appear in the note.
  LHinweis->setText(Q(kw::AgencyNote(AgencyConfig())));
  QDialog::showEvent(event);
}

// The checks run in this order: stake limit, agency host, connection. Nothing is opened unless all
// of them pass.
bool TFOnlineSpiel::bsSkinButton1Click() {
  RecalcOnlineCost();
  if (const std::string problem = kw::StakeLimitProblem(cost_); !problem.empty()) {
    state_.prompter.Information(Q(problem));
    return false;
  }
  const kw::OnlineAgencyConfig config = AgencyConfig();
  if (config.agencyHost.empty()) {
    state_.prompter.Information(Q(kw::NoAgencyConfiguredMessage()));
    return false;
  }
  if (!IsOnline(state_)) {
    state_.prompter.Information(QString::fromUtf8(kw::kOnlineNeedsConnectionMessage));
    return false;
  }
  const std::vector<bool> checked = CheckedSlips();
  bool first = true;
  for (std::size_t k = 0; k < slips_.size(); ++k) {
    // Unchecked slips are skipped, and the pause comes only between opened slips; with slips 1 and
    // 3 checked there is a single pause.
    if (k >= checked.size() || !checked[k]) continue;
    if (!first) Pause(state_.onlineSlipPauseMs);
    first = false;
    const QUrl url(Q(kw::OnlineSlipAddress(slips_[k], config)));
    // A crafted address (a setting's scheme) is refused and told, and no slip follows it; a browser
    // that does not start is not reported, the next slip follows.
    if (OpenWebAddress(state_, url) == OpenResult::Refused) return false;
    // Lets the windows handle events after each address has been handed over.
    QApplication::processEvents();
  }
  return true;
}

TFOnlineSpiel* OnlinePlayWindow(AppState& state, QWidget* parent) {
  // It outlives the window that asked first (a tip-center page may close).
  if (!state.windows.onlineSpiel) new TFOnlineSpiel(state, parent ? parent->window() : nullptr);
  // Returns the window the constructor registered, whether it is new or existing.
  return state.windows.onlineSpiel;
}

// The window is brought up only when slips were made; a grouping error has already been reported
// and gives 0.
int HandRowsToOnlinePlay(AppState& state, const kw::TextGrid& grid, QWidget* parent, bool slipNumbersInColumn7) {
  TFOnlineSpiel* window = OnlinePlayWindow(state, parent);
  const int made = window->HandRowsToOnlinePlay(grid, slipNumbersInColumn7);
  if (made > 0) BringUp(window);
  return made;
}
