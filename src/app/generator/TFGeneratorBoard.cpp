/*
 * Runs one of the generator's three number boards, each bound to one set in state_.generator:
 * bankers, quota killers or favourites. Clicks on the 49 checkable buttons go through
 * kw::ToggleNumber, and Sync then redraws the board from the state, also on every show, so the
 * buttons follow the state rather than their own checked flag. Numbers held by the other two sets
 * are hidden. inFile_ mirrors the board's file, and SaveIfChanged writes the set on close and on
 * destruction only when it differs. TFGenerator1 to TFGenerator3 register themselves in
 * state_.windows and chain start, bankers, killers and favourites, ending in
 * TFGenerator4::Generate.
 */
#include "generator/TFGeneratorBoard.h"

#include <QCloseEvent>
#include <QFont>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "common/AppState.h"
#include "common/Popularity.h"
#include "common/Prompter.h"
#include "common/WidgetSupport.h"
#include "generator/GeneratorFiles.h"
#include "generator/TFGenerator.h"
#include "generator/TFGenerator4.h"

TFGeneratorBoard::TFGeneratorBoard(AppState& state, kw::GeneratorSet which, const Names& names, QWidget* parent)
    : QWidget(parent), state_(state), which_(which) {
  setObjectName(QString::fromUtf8(names.object));
  // The board stays above other windows.
  setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint);
  setWindowTitle(QString::fromUtf8(names.title));

  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  Label1 = Named(new QLabel(QString::fromUtf8(names.prompt), this), "Label1");
  Label1->setWordWrap(true);
  Label1->setFixedWidth(220);
  top->addWidget(Label1, 0, Qt::AlignTop);

  p1 = Named(new QFrame(this), "p1");
  p1->setFixedSize(240, 160);
  // A chosen number wears its set's colour, the same as in the frequency view.
  const char* chosen = which == kw::GeneratorSet::Bank     ? "background-color:rgb(0,128,0);color:white;"
                       : which == kw::GeneratorSet::Killer ? "background-color:rgb(255,0,0);color:white;"
                                                           : "background-color:rgb(0,255,0);color:black;";
  // The colour applies only to checked buttons, that is to numbers in this board's set.
  p1->setStyleSheet(QStringLiteral("QPushButton:checked{%1}").arg(QString::fromUtf8(chosen)));
  QFont bold = font();
  bold.setBold(true);
  bold.setPointSize(9);
  for (int i = 1; i <= 7; ++i) {
    for (int j = 1; j <= 7; ++j) {
      // Numbers run row by row, seven to a row: i = 2, j = 3 gives 10, placed at x = 70, y = 30.
      // The last column ends at x = 220 and the last row at y = 150, inside the 240 by 160 frame.
      const int x = 7 * (i - 1) + j;
      auto* b = Named(new QPushButton(QString::number(x), p1), QString::fromUtf8(names.buttonPrefix) + QString::number(x));
      b->setProperty("Tag", x);
      b->setCheckable(true);
      b->setFont(bold);
      b->setFocusPolicy(Qt::NoFocus);
      b->setGeometry(30 * j - 20, 20 * i - 10, 30, 20);
      // A checkable button flips itself on click even when ToggleNumber refuses; NumberClick's
      // Sync then puts it back to what the state holds.
      connect(b, &QPushButton::clicked, this, [this, x] { NumberClick(x); });
      numberButtons[std::size_t(x)] = b;
    }
  }
  top->addWidget(p1);
  layout->addLayout(top);

  auto* countRow = new QHBoxLayout;
  countRow->addWidget(new QLabel(QStringLiteral("Gewählt:"), this));
  PAnzeige = Named(new QLabel(this), "PAnzeige");
  PAnzeige->setFrameShape(QFrame::StyledPanel);
  PAnzeige->setMinimumWidth(40);
  PAnzeige->setAlignment(Qt::AlignCenter);
  countRow->addWidget(PAnzeige);
  countRow->addStretch();
  BOpen = Named(new QPushButton(QStringLiteral("&Laden"), this), "BOpen");
  BOpen->setToolTip(QStringLiteral("Die zuletzt gespeicherte Auswahl laden"));
  connect(BOpen, &QPushButton::clicked, this, &TFGeneratorBoard::BOpenClick);
  BSave = Named(new QPushButton(QStringLiteral("&Speichern"), this), "BSave");
  BSave->setToolTip(QStringLiteral("Die Auswahl für später speichern"));
  connect(BSave, &QPushButton::clicked, this, &TFGeneratorBoard::BSaveClick);
  bsSkinSpeedButton3 = Named(new QPushButton(QStringLiteral("&Zurücksetzen"), this), "bsSkinSpeedButton3");
  connect(bsSkinSpeedButton3, &QPushButton::clicked, this, &TFGeneratorBoard::bsSkinSpeedButton3Click);
  countRow->addWidget(BOpen);
  countRow->addWidget(BSave);
  countRow->addWidget(bsSkinSpeedButton3);
  layout->addLayout(countRow);
  // Empty here; TFGenerator2 adds its suggestion row to it.
  extraRows_ = new QVBoxLayout;
  layout->addLayout(extraRows_);

  auto* nav = new QHBoxLayout;
  back = Named(new QPushButton(QStringLiteral("< Zu&rück"), this), names.back);
  connect(back, &QPushButton::clicked, this, &TFGeneratorBoard::BackClick);
  forward = Named(new QPushButton(QString::fromUtf8(names.forwardCaption), this), names.forward);
  connect(forward, &QPushButton::clicked, this, &TFGeneratorBoard::ForwardClick);
  bsSkinSpeedButton4 = Named(new QPushButton(QStringLiteral("Sch&ließen"), this), "bsSkinSpeedButton4");
  connect(bsSkinSpeedButton4, &QPushButton::clicked, this, &QWidget::close);
  nav->addWidget(back);
  nav->addWidget(forward);
  nav->addStretch();
  nav->addWidget(bsSkinSpeedButton4);
  layout->addLayout(nav);

  // The sets were loaded from the files before the boards were built.
  inFile_ = state_.generator.Set(which_);
  Sync();
  adjustSize();
}

TFGeneratorBoard::~TFGeneratorBoard() {
  // The program ends with the board open: nobody is left to tell about a failed write.
  SaveIfChanged();
}

std::string TFGeneratorBoard::SaveIfChanged() {
  // inFile_ changes only after a successful write, so a failed write is tried again on the next
  // close.
  const kw::NumberSet set = state_.generator.Set(which_);
  if (set == inFile_) return {};
  std::string error = kw::WriteSetFile(state_.DataFile(kw::SetFileName(which_)), set);
  if (error.empty()) inFile_ = set;
  return error;
}

void TFGeneratorBoard::closeEvent(QCloseEvent* event) {
  // An error is shown but does not stop the window from closing.
  if (const std::string error = SaveIfChanged(); !error.empty()) state_.prompter.Error(Q(error));
  QWidget::closeEvent(event);
}

void TFGeneratorBoard::Sync() {
  const kw::NumberSet mine = state_.generator.Set(which_);
  const kw::NumberSet others = state_.generator.Others(which_);
  for (int x = 1; x <= 49; ++x) {
    numberButtons[std::size_t(x)]->setChecked(kw::Contains(mine, x));
    // Hiding the other sets' numbers keeps them from being clicked on this board.
    numberButtons[std::size_t(x)]->setVisible(!kw::Contains(others, x));
  }
  PAnzeige->setText(QString::number(kw::CountOf(mine)));
}

void TFGeneratorBoard::showEvent(QShowEvent* event) {
  // Other boards, BOpenClick or a suggestion may have changed the sets while this board was
  // hidden.
  Sync();
  QWidget::showEvent(event);
}

void TFGeneratorBoard::NumberClick(int number) {
  const kw::ToggleResult result = kw::ToggleNumber(state_.generator, which_, number);
  // A refusal may come without a message; then nothing is shown.
  if (!result.accepted && !result.message.empty()) state_.prompter.Information(Q(result.message));
  Sync();
}

void TFGeneratorBoard::BOpenClick() {
  const std::filesystem::path file = state_.DataFile(kw::SetFileName(which_));
  // The other sets are passed so the reader can skip lines clashing with them; the skipped lines
  // are reported afterwards. When nothing is read, state and inFile_ stay as they were.
  const auto read = kw::ReadSetFileLines(file, state_.generator.Others(which_));
  if (read) state_.generator.Set(which_) = inFile_ = read->set;
  Sync();
  if (read && !read->skipped.empty()) state_.prompter.Information(Q(kw::SkippedSetLinesText(file, read->skipped)));
}

void TFGeneratorBoard::BSaveClick() {
  const kw::NumberSet set = state_.generator.Set(which_);
  // Writes whether or not the set changed, and updates inFile_ only on success.
  const std::string error = kw::WriteSetFile(state_.DataFile(kw::SetFileName(which_)), set);
  if (!error.empty())
    state_.prompter.Error(Q(error));
  else
    inFile_ = set;
}

void TFGeneratorBoard::bsSkinSpeedButton3Click() {
  // Sets this board's set to 0, the value inFile_ starts with; the file follows only on leaving,
  // through SaveIfChanged.
  state_.generator.Set(which_) = 0;
  Sync();
}

void TFGeneratorBoard::BackClick() {
  // Closing first runs closeEvent, which saves a changed set before the previous window comes up.
  close();
  BringUp(Previous());
}

void TFGeneratorBoard::ForwardClick() {
  const std::string refusal = CheckForward();
  // A refusal keeps the board open with its message.
  if (!refusal.empty()) {
    state_.prompter.Information(Q(refusal));
    return;
  }
  close();
  // Only the favourites board has no next window; its forward step starts the drawing, and does
  // nothing more when no results window exists.
  if (QWidget* next = Next()) {
    BringUp(next);
  } else if (state_.windows.generator4) {
    state_.windows.generator4->Generate();
  }
}

// --- the three boards --------------------------------------------------------------

TFGenerator1::TFGenerator1(AppState& state, QWidget* parent)
    : TFGeneratorBoard(state, kw::GeneratorSet::Bank,
                       {"FGenerator1", "Zufallsgenerator - Bankzahlen",
                        "Wählen Sie rechts die Bankzahlen, also Zahlen, die in jeder Reihe vorkommen sollen.", "BBank",
                        "bsSkinSpeedButton1", "bsSkinSpeedButton2", "&Weiter >"},
                       parent) {
  // The registration lets the start window and the killers board find this board; the destructor
  // clears it only while it still points here.
  state_.windows.generator1 = this;
}
TFGenerator1::~TFGenerator1() {
  if (state_.windows.generator1 == this) state_.windows.generator1 = nullptr;
}
QWidget* TFGenerator1::Previous() const { return state_.windows.generator; }
QWidget* TFGenerator1::Next() const { return state_.windows.generator2; }
// The bankers board's forward step is refused by whatever CheckLeaveBankers reports.
std::string TFGenerator1::CheckForward() const { return kw::CheckLeaveBankers(state_.generator); }

TFGenerator2::TFGenerator2(AppState& state, QWidget* parent)
    : TFGeneratorBoard(state, kw::GeneratorSet::Killer,
                       {"FGenerator2", "Zufallsgenerator - Quotenkiller",
                        "Wählen Sie rechts die sogenannten Quotenkiller aus, also Zahlen, die Sie keinesfalls tippen "
                        "wollen, da sie von vielen getippt werden.",
                        "BKiller", "BZurueck", "BWeiter", "&Weiter >"},
                       parent) {
  state_.windows.generator2 = this;
  auto* row = new QHBoxLayout;
  BVorschlag = Named(new QPushButton(QStringLiteral("Quotenkiller aus der Statistik vorschlagen"), this), "BVorschlag");
  BVorschlag->setToolTip(QStringLiteral(
      "Setzt als Quotenkiller die Zahlen, die laut Quotenprognose am häufigsten gespielt werden (gelernt aus den "
      "Samstagsquoten). Mehr dazu in der Hilfe „Beliebte und unbeliebte Reihen“."));
  connect(BVorschlag, &QPushButton::clicked, this, &TFGenerator2::BVorschlagClick);
  ESKiller = Named(new QSpinBox(this), "ESKiller");
  // Between 1 and 43 numbers can be suggested, 6 by default.
  ESKiller->setRange(1, 43);
  ESKiller->setValue(6);
  ESKiller->setSuffix(QStringLiteral(" Zahlen"));
  ESKiller->setToolTip(QStringLiteral("So viele Quotenkiller vorschlagen"));
  row->addWidget(BVorschlag);
  row->addWidget(ESKiller);
  row->addStretch();
  extraRows_->addLayout(row);
  adjustSize();
}

void TFGenerator2::BVorschlagClick() {
  // SuggestKillers changes the killer set in the state and returns its message; Sync runs first so
  // the board shows the new set behind the message.
  const std::string message = kw::SuggestKillers(state_.generator, PopularityModelOf(state_, false), ESKiller->value());
  Sync();
  state_.prompter.Information(Q(message));
}
TFGenerator2::~TFGenerator2() {
  if (state_.windows.generator2 == this) state_.windows.generator2 = nullptr;
}
QWidget* TFGenerator2::Previous() const { return state_.windows.generator1; }
QWidget* TFGenerator2::Next() const { return state_.windows.generator3; }
// The killers board's forward step is refused by whatever CheckLeaveKillers reports.
std::string TFGenerator2::CheckForward() const { return kw::CheckLeaveKillers(state_.generator); }

TFGenerator3::TFGenerator3(AppState& state, QWidget* parent)
    : TFGeneratorBoard(state, kw::GeneratorSet::Favourite,
                       {"FGenerator3", "Zufallsgenerator - Favoritenwahl",
                        "Wählen Sie rechts die Zahlen, die doppelte Chancen bei der Zufallswahl haben sollen - sie sind "
                        "quasi doppelt in der Lostrommel vertreten.",
                        "BFav", "bsSkinSpeedButton1", "bsSkinSpeedButton2", "&Generieren"},
                       parent) {
  state_.windows.generator3 = this;
}
TFGenerator3::~TFGenerator3() {
  if (state_.windows.generator3 == this) state_.windows.generator3 = nullptr;
}
// The favourites board returns to the killers board; its forward step needs no check.
QWidget* TFGenerator3::Previous() const { return state_.windows.generator2; }
