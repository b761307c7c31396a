/*
 * Opens the random generator and runs its start window. OpenGenerator creates the start, results
 * and three board windows once, loading the saved sets before the boards are built. All five get
 * the same help topic. The start window takes the numbers per tip and the row count and can save
 * both as defaults in the options file. "Weiter" passes the choices into state_.generator and
 * opens the first board. "Sofort generieren" checks the request and lets the results window draw
 * at once.
 */
#include "generator/TFGenerator.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QVBoxLayout>

#include "common/AppState.h"
#include "help/HelpTopics.h"
#include "help/HelpWindow.h"
#include "common/Prompter.h"
#include "common/WidgetSupport.h"
#include "generator/GeneratorFiles.h"
#include "generator/TFGenerator4.h"
#include "generator/TFGeneratorBoard.h"
#include "settings/OptionsRecord.h"

namespace {

// There is one radio button for each count from the minimum to the maximum, inclusive.
constexpr int kChoices = kw::kGeneratorMaxNumbers - kw::kGeneratorMinNumbers + 1;
constexpr int kDefaultRows = 12;

}  // namespace

void OpenGenerator(AppState& state, QWidget* parent) {
  // Creation depends only on the start window's pointer, which its constructor sets and its
  // destructor clears.
  if (!state.windows.generator) {
    // The start window first, then the results, then the boards, which load the set files.
    new TFGenerator(state, parent);
    new TFGenerator4(state, parent);
    kw::LoadGeneratorSets(state.generator, state.folders.data);
    new TFGenerator1(state, parent);
    new TFGenerator2(state, parent);
    new TFGenerator3(state, parent);
    for (QWidget* window : {static_cast<QWidget*>(state.windows.generator), static_cast<QWidget*>(state.windows.generator1),
                            static_cast<QWidget*>(state.windows.generator2), static_cast<QWidget*>(state.windows.generator3),
                            static_cast<QWidget*>(state.windows.generator4)})
      SetWindowHelpTopic(state, window, help::kGenerator);
  }
  BringUp(state.windows.generator);
}

TFGenerator::TFGenerator(AppState& state, QWidget* parent) : QWidget(parent), state_(state) {
  setObjectName(QStringLiteral("FGenerator"));
  // A separate top-level window that stays above other windows.
  setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint);
  setWindowTitle(QStringLiteral("Zufallsgenerator - Start"));
  state_.windows.generator = this;

  auto* layout = new QVBoxLayout(this);
  RG1 = Named(new QGroupBox(QStringLiteral("Anzahl der gewünschten Zahlen pro Tipp (inkl. Bankzahlen)"), this), "RG1");
  auto* grid = new QGridLayout(RG1);
  group_ = new QButtonGroup(this);
  // Button id i equals its index, and buttons wrap every nine: i = 10 goes to row 1, column 1.
  for (int i = 0; i < kChoices; ++i) {
    RG1Items[std::size_t(i)] =
        Named(new QRadioButton(QString::number(kw::kGeneratorMinNumbers + i), RG1), QStringLiteral("RG1Item%1").arg(i));
    group_->addButton(RG1Items[std::size_t(i)], i);
    grid->addWidget(RG1Items[std::size_t(i)], i / 9, i % 9);
  }
  layout->addWidget(RG1);

  GTipps = Named(new QGroupBox(QStringLiteral("Anzahl der Tipps"), this), "GTipps");
  auto* tipps = new QHBoxLayout(GTipps);
  ETipps = Named(new QLineEdit(GTipps), "ETipps");
  ETipps->setMaxLength(5);  // "9.999" with its thousands separator
  ETipps->setFixedWidth(ETipps->fontMetrics().horizontalAdvance(QStringLiteral("99.999")) + 16);
  // Digits pass, and "," and "." so that "1.000" is taken and "1,5" can be typed and then explained.
  ETipps->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.,]*")), ETipps));
  tipps->addWidget(ETipps);
  // A flat button used as a clickable label that brings up the results window.
  Label1 = Named(new QPushButton(QStringLiteral("Maximal können 9.999 Tipps generiert werden"), GTipps), "Label1");
  Label1->setFlat(true);
  Label1->setCursor(Qt::PointingHandCursor);
  Label1->setToolTip(QStringLiteral("Die zuletzt gezogenen Zufallsreihen zeigen"));
  connect(Label1, &QPushButton::clicked, this, &TFGenerator::Label1Click);
  tipps->addWidget(Label1);
  tipps->addStretch();
  layout->addWidget(GTipps);

  cbUnbeliebt = Named(new QCheckBox(QStringLiteral("unbeliebte Reihen bevorzugen"), this), "cbUnbeliebt");
  cbUnbeliebt->setToolTip(QStringLiteral(
      "Von viermal so vielen Zufallsreihen bleiben die mit der höchsten Quote × (Reihen bis 8 Zahlen): Sie zahlen im "
      "Gewinnfall voraussichtlich mehr, gewinnen aber nicht öfter. Mehr dazu in der Hilfe „Beliebte und unbeliebte "
      "Reihen“."));
  cbUnbeliebt->setChecked(state_.generator.preferUnpopular);
  // The setting takes effect in state_.generator at once; BSaveClick does not write it.
  connect(cbUnbeliebt, &QCheckBox::toggled, this, [this](bool on) { state_.generator.preferUnpopular = on; });
  layout->addWidget(cbUnbeliebt);

  BSave = Named(new QPushButton(QStringLiteral("Als &Vorgabe speichern"), this), "BSave");
  BSave->setToolTip(QStringLiteral("Zahlen pro Tipp und Anzahl der Tipps für den nächsten Start merken"));
  connect(BSave, &QPushButton::clicked, this, &TFGenerator::BSaveClick);
  bsSkinSpeedButton1 = Named(new QPushButton(QStringLiteral("&Weiter >"), this), "bsSkinSpeedButton1");
  bsSkinSpeedButton1->setToolTip(QStringLiteral("Bankzahlen, Quotenkiller und Favoriten wählen"));
  connect(bsSkinSpeedButton1, &QPushButton::clicked, this, &TFGenerator::bsSkinSpeedButton1Click);
  bsSkinSpeedButton2 = Named(new QPushButton(QStringLiteral("Sofort &generieren"), this), "bsSkinSpeedButton2");
  bsSkinSpeedButton2->setToolTip(QStringLiteral("Die Zufallsreihen mit der aktuellen Auswahl ziehen"));
  connect(bsSkinSpeedButton2, &QPushButton::clicked, this, &TFGenerator::bsSkinSpeedButton2Click);
  bsSkinSpeedButton3 = Named(new QPushButton(QStringLiteral("Sch&ließen"), this), "bsSkinSpeedButton3");
  connect(bsSkinSpeedButton3, &QPushButton::clicked, this, &QWidget::close);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(BSave);
  buttons->addStretch();
  buttons->addWidget(bsSkinSpeedButton1);
  buttons->addWidget(bsSkinSpeedButton2);
  buttons->addWidget(bsSkinSpeedButton3);
  layout->addLayout(buttons);

  const int choice = state_.options.generatorNumbersChoice;
  // A stored choice out of range falls back to the first button.
  SetItemIndex(choice < 0 || choice >= kChoices ? 0 : choice);
  const int rows = state_.options.generatorRowCount;
  // A stored count outside 1..kGeneratorMaxRows shows 12 instead.
  ETipps->setText(QString::number(rows < 1 || rows > kw::kGeneratorMaxRows ? kDefaultRows : rows));
  adjustSize();
}

TFGenerator::~TFGenerator() {
  // The pointer is cleared only if it still refers to this window.
  if (state_.windows.generator == this) state_.windows.generator = nullptr;
}

// checkedId is -1 when no button is checked, which maps to index 0.
int TFGenerator::ItemIndex() const { return std::max(0, group_->checkedId()); }

void TFGenerator::SetItemIndex(int index) {
  if (index >= 0 && index < kChoices) RG1Items[std::size_t(index)]->setChecked(true);
}

bool TFGenerator::TakeChoices() {
  const kw::RowCountResult count = kw::ParseRowCount(S(ETipps->text()));
  // Without a parsed count the message is shown and state_.generator stays unchanged.
  if (!count.rows) {
    state_.prompter.Information(Q(count.message));
    return false;
  }
  // Index 0 means kGeneratorMinNumbers numbers per tip.
  state_.generator.numbers = kw::kGeneratorMinNumbers + ItemIndex();
  state_.generator.rows = *count.rows;
  return true;
}

void TFGenerator::Label1Click() {
  if (TFGenerator4* results = state_.windows.generator4) BringUp(results);
}

void TFGenerator::BSaveClick() {
  // The numbers choice is stored even when the row count cannot be parsed.
  state_.options.generatorNumbersChoice = ItemIndex();
  // A row count that is no whole number 1..9999 keeps the one stored before.
  if (const kw::RowCountResult count = kw::ParseRowCount(S(ETipps->text())); count.rows)
    state_.options.generatorRowCount = *count.rows;
  const std::filesystem::path optionsFile = state_.DataFile(kw::kOptionsFileName);
  std::string error = state_.fileStamps.CheckUnchanged(optionsFile);  // another copy's save stays
  if (error.empty()) error = kw::WriteOptionsFile(optionsFile, state_.options);
  // The file's stamp is recorded only after a successful write, so the next check of this file
  // accepts it.
  if (error.empty()) state_.fileStamps.Record(optionsFile);
  if (!error.empty()) state_.prompter.Error(Q(error));
}

void TFGenerator::bsSkinSpeedButton1Click() {
  if (!TakeChoices()) return;
  // Wizard mode marks that the boards will follow before any drawing.
  state_.generator.wizard = true;
  close();
  if (state_.windows.generator1) BringUp(state_.windows.generator1);
}

void TFGenerator::bsSkinSpeedButton2Click() {
  if (!TakeChoices()) return;
  // Sets chosen earlier may not fit the new request: refuse before anything is drawn.
  const std::string refusal = kw::CheckRequest(state_.generator);
  if (!refusal.empty()) {
    state_.prompter.Information(Q(refusal));
    return;
  }
  // The direct path skips the boards and asks the results window to draw now.
  state_.generator.wizard = false;
  close();
  if (state_.windows.generator4) state_.windows.generator4->Generate();
}
