/*
 * Shows a grid of number rows as normal tickets and saves them to a ticket file. PrepareRowSave
 * must run before the dialog is shown. It copies the grid, sets the game boxes from the options,
 * and computes the row and ticket counts. Recount repeats that count after the options dialog may
 * have changed the fields per normal ticket. Saving then asks for a file name and may ask for
 * confirmation. It builds the tickets from the stored grid, counts and ticked games, stamps each
 * with the chosen syndicate, and writes them through the file stamps.
 */
#include "evaluation/TFSpeichern2.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "syndicate/SyndicateChooser.h"
#include "common/AppState.h"
#include "common/Prompter.h"
#include "common/Refusals.h"
#include "common/WidgetSupport.h"
#include "data/SaveTarget.h"
#include "settings/SettingsTables.h"
#include "settings/TFOptionen.h"

namespace {

// Only the first nine run-time texts are offered, even when the table holds more.
constexpr int kRunTimesShown = 9;

}  // namespace

// state_ is a reference, so the AppState must outlive this dialog.
TFSpeichern2::TFSpeichern2(AppState& state, QWidget* parent) : QDialog(parent), state_(state) {
  setObjectName(QStringLiteral("TFSpeichern2"));
  setWindowTitle(QStringLiteral("Scheine speichern"));

  auto* layout = new QVBoxLayout(this);
  auto* counts = new QHBoxLayout;
  EFelder = Named(new QLineEdit(this), "EFelder");
  EScheine = Named(new QLineEdit(this), "EScheine");
  // Both fields only display the counts that Recount computes.
  for (QLineEdit* e : {EFelder, EScheine}) {
    e->setReadOnly(true);
    e->setFixedWidth(52);
    e->setAlignment(Qt::AlignRight);
  }
  counts->addWidget(EFelder);
  counts->addWidget(new QLabel(QStringLiteral("Spielreihen in"), this));
  counts->addWidget(EScheine);
  counts->addWidget(new QLabel(QStringLiteral("Spielscheinen"), this));
  counts->addStretch();
  BAendern = Named(new QPushButton(QStringLiteral("Ändern..."), this), "BAendern");
  BAendern->setToolTip(QStringLiteral("Anzahl der Felder je Normalschein in den Einstellungen ändern"));
  counts->addWidget(BAendern);
  layout->addLayout(counts);

  auto* games = new QGroupBox(QStringLiteral("Spielschein"), this);
  auto* grid = new QGridLayout(games);
  cb77 = Named(new QCheckBox(QStringLiteral("SPIEL 77"), games), "cb77");
  cb6 = Named(new QCheckBox(QStringLiteral("SUPER 6"), games), "cb6");
  cbSpirale = Named(new QCheckBox(QStringLiteral("Glücksspirale"), games), "cbSpirale");
  cbMi = Named(new QCheckBox(QStringLiteral("Mittwochslotto"), games), "cbMi");
  cbSa = Named(new QCheckBox(QStringLiteral("Samstagslotto"), games), "cbSa");
  ComboLZ = Named(new QComboBox(games), "ComboLZ");
  ComboLZ->setPlaceholderText(QStringLiteral("bitte wählen..."));
  ComboLZ->setMaxVisibleItems(12);
  // The loop stops at whichever is smaller, nine or the table size, so a shorter table just adds
  // fewer entries.
  const auto& runTimes = kw::RunTimeTexts();
  for (int i = 0; i < kRunTimesShown && i < static_cast<int>(runTimes.size()); ++i)
    ComboLZ->addItem(Q(runTimes[static_cast<std::size_t>(i)]));
  grid->addWidget(cb77, 0, 0);
  grid->addWidget(cb6, 1, 0);
  grid->addWidget(cbSpirale, 2, 0);
  grid->addWidget(cbMi, 0, 1);
  grid->addWidget(cbSa, 1, 1);
  grid->addWidget(new QLabel(QStringLiteral("Laufzeit"), games), 3, 0);
  grid->addWidget(ComboLZ, 3, 1);
  layout->addWidget(games);
  // The choice made here is read at save time and written into every saved ticket's TGNR.
  TG = new SyndicateChooser(state_, 0, this);
  layout->addWidget(TG);

  auto* buttons = new QHBoxLayout;
  Bspeichern = Named(new QPushButton(QStringLiteral("Speichern..."), this), "Bspeichern");
  BSchliessen = Named(new QPushButton(QStringLiteral("Sch&ließen"), this), "BSchliessen");
  buttons->addWidget(Bspeichern);
  buttons->addStretch();
  buttons->addWidget(BSchliessen);
  layout->addLayout(buttons);

  connect(BAendern, &QPushButton::clicked, this, &TFSpeichern2::BAendernClick);
  connect(Bspeichern, &QPushButton::clicked, this, &TFSpeichern2::BspeichernClick);
  // Closing only rejects the dialog; nothing is written.
  connect(BSchliessen, &QPushButton::clicked, this, &QDialog::reject);
}

void TFSpeichern2::PrepareRowSave(const kw::TextGrid& grid) {
  grid_ = grid;
  const kw::OptionsRecord& o = state_.options;
  cb77->setChecked(o.spiel77);
  cb6->setChecked(o.super6);
  cbMi->setChecked(o.wednesday);
  cbSa->setChecked(o.saturday);
  cbSpirale->setChecked(o.gluecksspirale);
  // The list starts at the option's entry minus one; index 0 leaves it on its prompt.
  const int runTime = o.runTimeIndex - 1;
  ComboLZ->setCurrentIndex(runTime >= 0 && runTime < ComboLZ->count() ? runTime : -1);
  Recount();
}

void TFSpeichern2::Recount() {
  // The counts depend on the grid and on options.normalBoxIndex, so they go stale when either
  // changes.
  counts_ = kw::CountRowSave(grid_, state_.options.normalBoxIndex);
  EFelder->setText(QString::number(counts_.rows));
  EScheine->setText(QString::number(counts_.tickets));
}

void TFSpeichern2::BAendernClick() {
  // exec is modal, so the recount afterwards sees the edited options; when no options window
  // exists, the counts are simply refreshed.
  if (state_.windows.optionen) state_.windows.optionen->exec();
  Recount();
}

void TFSpeichern2::BspeichernClick() {
  // No rows would leave an empty file that no one can open again.
  if (counts_.tickets == 0) {
    state_.prompter.Error(QString::fromUtf8(kw::kNothingToSave));
    return;
  }
  const QString name = state_.prompter.SaveFileName(QStringLiteral("Spielreihen speichern"),
                                                    Q(state_.folders.data.string()),
                                                    QStringLiteral("Spielreihen (*.kgl)"), QString());
  // An empty name means the file dialog was cancelled.
  if (name.isEmpty()) return;
  const kw::SaveTarget target = kw::TicketSaveTarget(name.toStdString());
  // An empty question saves without asking; declining a non-empty one ends the save with nothing
  // written.
  if (!target.question.empty() && !state_.prompter.Confirm(Q(target.question))) return;
  // Only these four games go into the tickets; Glücksspirale and the run time are shown but not
  // passed on.
  kw::RowSaveChoices choices;
  choices.spiel77 = cb77->isChecked();
  choices.super6 = cb6->isChecked();
  choices.wednesday = cbMi->isChecked();
  choices.saturday = cbSa->isChecked();
  std::vector<kw::TGetippt> tickets = kw::BuildRowTickets(grid_, counts_, choices);
  for (kw::TGetippt& t : tickets) t.TGNR = TG->Chosen();
  // Refused when another copy or tool changed the file since it was read here.
  const std::string error = state_.fileStamps.Write(target.file, kw::EncodeTickets(tickets));
  // A successful write is silent, and the dialog stays open.
  if (!error.empty()) state_.prompter.Error(Q(error));
}
