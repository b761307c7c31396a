/*
 * Builds two dialogs over the shared tip-center state: the number pool, where the player picks the
 * numbers the rows are formed from, and the bank pool it opens, for the numbers every row must
 * contain. Each click hands the change to a kw function on state_.tipCenter, redraws from that
 * state and emits CountsChanged so the owning window can refresh its counts. The number pool makes
 * the bank pool on demand and holds it in a QPointer, because the bank pool deletes itself on
 * close. Leaving either dialog is reported through signals rather than through a dialog result.
 */
#include "tipcenter/FTipppool.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/AppState.h"
#include "common/Prompter.h"
#include "common/WidgetSupport.h"
#include "tipcenter/NumberBoard.h"
#include "tipcenter/PoolFile.h"
#include "tipcenter/SystemLists.h"
#include "tipcenter/TipCenterNavigation.h"

namespace {

// Both dialogs name this field "EAnz". It takes no focus, so keyboard focus stays on the number
// board, where ApplyWeiterRule puts it back after every change.
QLineEdit* CountDisplay(QWidget* parent) {
  auto* e = Named(new QLineEdit(parent), "EAnz");
  e->setReadOnly(true);
  e->setAlignment(Qt::AlignCenter);
  e->setFixedWidth(44);
  e->setFocusPolicy(Qt::NoFocus);
  return e;
}

// A text-only tool button with its object name and tooltip; the caller sets the size policy and
// adds it to a layout.
QToolButton* Tool(QWidget* parent, const char* name, const QString& text, const QString& hint) {
  auto* b = Named(new QToolButton(parent), name);
  b->setText(text);
  b->setToolTip(hint);
  b->setToolButtonStyle(Qt::ToolButtonTextOnly);
  return b;
}

}  // namespace

// --- bank pool -----------------------------------------------------------------

FBankpool::FBankpool(AppState& state, QWidget* parent) : QDialog(parent), state_(state) {
  setObjectName(QStringLiteral("FBankpool"));
  setWindowTitle(QStringLiteral("Tipp-Center - Eingabe der Bankzahlen"));
  // The dialog is destroyed when it closes, so FTipppool's QPointer turns null and Bankpool()
  // builds a fresh one the next time.
  setAttribute(Qt::WA_DeleteOnClose);
  auto* layout = new QVBoxLayout(this);
  auto* hint = new QLabel(QStringLiteral("Klicken Sie die Zahlen an, die in jeder Reihe stehen sollen (höchstens vier)."), this);
  hint->setWordWrap(true);
  layout->addWidget(hint);
  // The bank board uses the "TiBa" prefix; ShowLooks draws it with the bank flag set to true.
  board = new NumberBoard(QStringLiteral("TiBa"), this);
  layout->addWidget(board, 0, Qt::AlignHCenter);
  auto* countRow = new QHBoxLayout;
  countRow->addWidget(new QLabel(QStringLiteral("Anzahl der gewählten Bankzahlen"), this));
  EAnz = CountDisplay(this);
  countRow->addWidget(EAnz);
  countRow->addStretch();
  layout->addLayout(countRow);
  LHinweis = Named(new QLabel(this), "LHinweis");
  LHinweis->setWordWrap(true);
  LHinweis->setStyleSheet(QStringLiteral("QLabel{color:#a00000;}"));
  layout->addWidget(LHinweis);
  auto* buttons = new QHBoxLayout;
  BDelBz = Named(new QPushButton(QStringLiteral("Bankzahlen löschen"), this), "BDelBz");
  BWeiter = Named(new QPushButton(QStringLiteral("Weiter"), this), "BWeiter");
  // Without this, Enter could fire "Bankzahlen löschen" and clear every bank number.
  BDelBz->setAutoDefault(false);
  buttons->addWidget(BDelBz);
  buttons->addStretch();
  buttons->addWidget(BWeiter);
  layout->addLayout(buttons);

  connect(board, &NumberBoard::NumberClicked, this, &FBankpool::NumberClick);
  connect(BDelBz, &QPushButton::clicked, this, &FBankpool::BDelBzClick);
  // "Weiter" only closes; each change has already been reported through CountsChanged when it was
  // made.
  connect(BWeiter, &QPushButton::clicked, this, &QDialog::close);
  ShowLooks();
}

// Redraws board, count and note from state. The note label hides whenever BankCountNote returns an
// empty text.
void FBankpool::ShowLooks() {
  board->ShowLooks(state_.tipCenter, true);
  EAnz->setText(QString::number(state_.tipCenter.BankAnzahl));
  const std::string note = kw::BankCountNote(state_.tipCenter.BankAnzahl);
  LHinweis->setText(Q(note));
  LHinweis->setVisible(!note.empty());
}

// ToggleBankNumber returns a non-empty refusal text when the toggle is not allowed; then only that
// message shows, and nothing is redrawn or emitted.
void FBankpool::NumberClick(int x) {
  const std::string refusal = kw::ToggleBankNumber(state_.tipCenter, x);
  if (!refusal.empty()) {
    state_.prompter.Information(Q(refusal));
    return;
  }
  ShowLooks();
  emit CountsChanged();
}

// Clearing goes through the same redraw and notification as a single click.
void FBankpool::BDelBzClick() {
  kw::ClearBankNumbers(state_.tipCenter);
  ShowLooks();
  emit CountsChanged();
}

// --- number pool ---------------------------------------------------------------

FTipppool::FTipppool(AppState& state, QWidget* parent) : QDialog(parent), state_(state) {
  setObjectName(QStringLiteral("FTipppool"));
  setWindowTitle(QStringLiteral("Tipp-Center - Eingabe der Tippzahlen"));
  auto* layout = new QVBoxLayout(this);

  auto* hint = new QLabel(
      QStringLiteral("Klicken Sie die Zahlen an, aus denen Ihre Tippreihen gebildet werden sollen."), this);
  hint->setWordWrap(true);
  layout->addWidget(hint);

  auto* middle = new QHBoxLayout;
  board = new NumberBoard(QStringLiteral("Ti"), this);
  middle->addWidget(board, 0, Qt::AlignTop);
  auto* tools = new QVBoxLayout;
  BOpen = Tool(this, "BOpen", QStringLiteral("Laden"), QStringLiteral("Gespeicherte Poolzahlen laden"));
  BSave = Tool(this, "BSave", QStringLiteral("Speichern"), QStringLiteral("Poolzahlen speichern"));
  BDel = Tool(this, "BDel", QStringLiteral("Alle löschen"), QStringLiteral("Alle Zahlen abwählen"));
  bsSkinSpeedButton1 = Tool(this, "bsSkinSpeedButton1", QStringLiteral("Alle"), QStringLiteral("Alle Zahlen auswählen"));
  BZufall = Tool(this, "BZufall", QStringLiteral("Zufall"), QStringLiteral("Zufallszahlen"));
  for (QToolButton* b : {BOpen, BSave, BDel, bsSkinSpeedButton1, BZufall}) {
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    tools->addWidget(b);
  }
  tools->addStretch();
  middle->addLayout(tools);
  layout->addLayout(middle);

  auto* countRow = new QHBoxLayout;
  countRow->addWidget(new QLabel(QStringLiteral("Anzahl der gewählten Zahlen"), this));
  EAnz = CountDisplay(this);
  countRow->addWidget(EAnz);
  countRow->addStretch();
  BBankPoolAufrufen = Named(new QPushButton(QStringLiteral("Bankzahlenwahl"), this), "BBankPoolAufrufen");
  BBankPoolAufrufen->setAutoDefault(false);
  countRow->addWidget(BBankPoolAufrufen);
  layout->addLayout(countRow);

  // Preselection notice panel. It starts hidden, and ShowState shows it exactly when
  // preselectionNotice is set.
  PHinweis = Named(new QWidget(this), "PHinweis");
  PHinweis->setStyleSheet(QStringLiteral("#PHinweis{background:#fff4c8;border:1px solid #c9a227;}"));
  // A plain QWidget paints its style-sheet background only with this attribute.
  PHinweis->setAttribute(Qt::WA_StyledBackground);
  auto* notice = new QVBoxLayout(PHinweis);
  auto* title = new QLabel(QStringLiteral("Achtung, Sie haben sich festgelegt:"), PHinweis);
  QFont bold = title->font();
  bold.setBold(true);
  title->setFont(bold);
  notice->addWidget(title);
  auto* explain = new QLabel(
      QStringLiteral("Im vorherigen Fenster haben Sie sich für ein System entschieden. Wollen Sie die Vorauswahl "
                     "löschen, klicken Sie bitte auf den Button mit dem roten X, \"Vorauswahl löschen\"."),
      PHinweis);
  explain->setWordWrap(true);
  notice->addWidget(explain);
  notice->addWidget(new QLabel(QStringLiteral("Bitte wählen Sie:"), PHinweis));
  Label6 = Named(new QLabel(PHinweis), "Label6");
  Label6->setWordWrap(true);
  Label6->setFont(bold);
  notice->addWidget(Label6);
  BDelAuswahl = Named(new QPushButton(QStringLiteral("✖ Vorauswahl löschen"), PHinweis), "BDelAuswahl");
  BDelAuswahl->setStyleSheet(QStringLiteral("QPushButton{color:#c0282d;font-weight:bold;}"));
  BDelAuswahl->setAutoDefault(false);
  notice->addWidget(BDelAuswahl, 0, Qt::AlignLeft);
  PHinweis->hide();
  layout->addWidget(PHinweis);

  auto* bottom = new QHBoxLayout;
  BZurueck = Named(new QPushButton(QStringLiteral("Zurück"), this), "BZurueck");
  BWeiter = Named(new QPushButton(QStringLiteral("Weiter"), this), "BWeiter");
  BZurueck->setAutoDefault(false);
  BWeiter->setAutoDefault(false);
  // Kept hidden here; ShowState at the end of construction applies the Weiter rule.
  BWeiter->hide();
  bottom->addWidget(BZurueck);
  bottom->addStretch();
  bottom->addWidget(BWeiter);
  layout->addLayout(bottom);
  // With a fixed-size constraint the dialog resizes to its content whenever the notice panel or
  // "Weiter" is shown or hidden.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  connect(board, &NumberBoard::NumberClicked, this, &FTipppool::NumberClick);
  connect(BOpen, &QToolButton::clicked, this, &FTipppool::BOpenClick);
  connect(BSave, &QToolButton::clicked, this, &FTipppool::BSaveClick);
  connect(BDel, &QToolButton::clicked, this, &FTipppool::BDelClick);
  connect(BBankPoolAufrufen, &QPushButton::clicked, this, &FTipppool::BBankPoolAufrufenClick);
  connect(bsSkinSpeedButton1, &QToolButton::clicked, this, &FTipppool::bsSkinSpeedButton1Click);
  connect(BZufall, &QToolButton::clicked, this, &FTipppool::BZufallClick);
  connect(BWeiter, &QPushButton::clicked, this, &FTipppool::BWeiterClick);
  connect(BZurueck, &QPushButton::clicked, this, &FTipppool::BZurueckClick);
  connect(BDelAuswahl, &QPushButton::clicked, this, &FTipppool::BDelAuswahlClick);
  ShowState();
}

// ApplyWeiterRule runs last. Any caller that wants a different "Weiter" state (ShowPreselection,
// BZufallClick) must set it after this call.
void FTipppool::ShowState() {
  board->ShowLooks(state_.tipCenter, false);
  EAnz->setText(QString::number(state_.tipCenter.PoolAnzahl));
  PHinweis->setVisible(state_.tipCenter.preselectionNotice);
  // The pointer is null once the bank pool has closed and been deleted, so only a live bank pool
  // is redrawn.
  if (bankpool_) bankpool_->ShowLooks();
  ApplyWeiterRule();
}

void FTipppool::ApplyWeiterRule() {
  BWeiter->setVisible(kw::WeiterVisible(state_.tipCenter));
  board->setFocus();
}

void FTipppool::Changed() {
  ShowState();
  emit CountsChanged();
}

// ShowState applies the general rule first, and the caller's weiterVisible then overrides it. In
// the other order, the override would be lost.
void FTipppool::ShowPreselection(const QString& request, bool weiterVisible) {
  Label6->setText(request);
  ShowState();
  BWeiter->setVisible(weiterVisible);
}

// Built at most once while one instance lives. After it closes and is deleted, a new one is built
// with fresh connections.
FBankpool* FTipppool::Bankpool() {
  if (!bankpool_) {
    bankpool_ = new FBankpool(state_, this);
    connect(bankpool_, &FBankpool::CountsChanged, this, &FTipppool::Changed);
    // However the bank pool closes, a preselection decides "Weiter" again.
    connect(bankpool_, &QDialog::finished, this, [this] {
      if (state_.tipCenter.preselectionNotice) ApplyWeiterRule();
    });
  }
  return bankpool_;
}

void FTipppool::NumberClick(int x) {
  kw::TogglePoolNumber(state_.tipCenter, x);
  Changed();
}

void FTipppool::BOpenClick() {
  // A missing file returns silently, and a file that exists but fails to load shows an error. A
  // loaded file replaces pool and bank numbers, and any message from it appears only after the
  // redraw.
  const kw::PoolFileResult file = kw::ReadPoolFile(state_.DataFile(kw::kPoolFileName));
  if (!file.exists) return;
  if (!file.loaded) {
    state_.prompter.Error(Q(file.message));
    return;
  }
  kw::SetPoolNumbers(state_.tipCenter, file.numbers, file.bank);
  Changed();
  if (!file.message.empty()) state_.prompter.Information(Q(file.message));
}

void FTipppool::BSaveClick() {
  // Writes both pools to the same data file that BOpenClick reads; a non-empty text is the error
  // shown.
  const std::string error = kw::WritePoolFile(state_.DataFile(kw::kPoolFileName), state_.tipCenter.Zahlenpool,
                                              state_.tipCenter.Bankpool);
  if (!error.empty()) state_.prompter.Error(Q(error));
}

void FTipppool::BDelClick() {
  kw::ClearAllNumbers(state_.tipCenter);
  Changed();
}

void FTipppool::BBankPoolAufrufenClick() {
  FBankpool* bank = Bankpool();
  // Redrawn before showing, then placed 100 pixels right of and below the number pool's frame. It
  // is application-modal, but show() returns at once, without waiting for it to close.
  bank->ShowLooks();
  bank->move(frameGeometry().topLeft() + QPoint(100, 100));
  bank->setWindowModality(Qt::ApplicationModal);
  bank->show();
  bank->raise();
}

void FTipppool::bsSkinSpeedButton1Click() {
  kw::ChooseAllNumbers(state_.tipCenter);
  Changed();
}

void FTipppool::BZufallClick() {
  // Target count for the fill: the result window's displayed count when shownPoolCount is set,
  // otherwise the pool's own count. For example, with 10 shown and 7 picked, RandomFill gets 10.
  const int shown = shownPoolCount ? shownPoolCount() : state_.tipCenter.PoolAnzahl;
  const bool weiter = kw::RandomFill(state_.tipCenter, shown, state_.tipCenterRandom);
  Changed();
  // RandomFill's return value overrides the Weiter rule that Changed has just applied.
  BWeiter->setVisible(weiter);
}

void FTipppool::BWeiterClick() {
  // close() rejects the visible dialog and emits finished, so handlers of finished run before
  // ContinueRequested reaches the result window.
  close();
  emit ContinueRequested();
}

void FTipppool::BZurueckClick() {
  // The result window is shown again only in the preselected-alternative state; the dialog closes
  // in every case.
  if (state_.tipCenter.TippCenterZustand == kw::kZustandAlternativeVorgewaehlt) emit BackToResults();
  close();
}

// After cancelling, "Weiter" is shown unconditionally rather than by the Weiter rule, and the
// browser is told to drop its selection. No CountsChanged is emitted.
void FTipppool::BDelAuswahlClick() {
  kw::CancelPreselection(state_.tipCenter);
  PHinweis->hide();
  BWeiter->show();
  emit PreselectionCancelled();
}
