/*
 * A dialog that lists every ticket of a tab as a checkable row, with a syndicate chooser below. On
 * confirm it gives the chosen number to every checked ticket, writes the whole ticket file, and
 * only then updates the caller's vector through the held reference. That vector must therefore
 * outlive the dialog.
 */
#include "syndicate/TFTGZuordnen.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/AppState.h"
#include "common/AtomicFile.h"
#include "common/Prompter.h"
#include "common/WidgetSupport.h"
#include "data/TicketListing.h"
#include "syndicate/Statement.h"
#include "syndicate/Syndicates.h"
#include "help/HelpTopics.h"
#include "help/HelpWindow.h"
#include "syndicate/SyndicateChooser.h"

TFTGZuordnen::TFTGZuordnen(AppState& state, std::vector<kw::TGetippt>& tickets, const QString& file, int selected,
                           QWidget* parent)
    : QDialog(parent), state_(state), tickets_(tickets), file_(file) {
  setObjectName(QStringLiteral("TFTGZuordnen"));
  setWindowTitle(QStringLiteral("Tippgemeinschaft zuordnen"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Diese Spielscheine ..."), this));
  LScheine = Named(new QListWidget(this), "LScheine");
  const auto names = SyndicateNamesOf(state_);
  for (std::size_t i = 0; i < tickets_.size(); ++i) {
    // Rows are shown numbered from 1, but list row i is ticket i, which BZuordnenClick relies on
    // when it maps checks back.
    auto* item = new QListWidgetItem(QString::number(i + 1) + QStringLiteral(": ") +
                                         Q(kw::ListingName(tickets_[i], names)),
                                     LScheine);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    item->setCheckState(static_cast<int>(i) == selected ? Qt::Checked : Qt::Unchecked);
  }
  layout->addWidget(LScheine, 1);
  layout->addWidget(new QLabel(QStringLiteral("... gehören zu dieser:"), this));
  // A selected index out of range, such as -1, checks no row and preselects 0, "Kein TG-Schein".
  TG = new SyndicateChooser(state_, selected >= 0 && selected < static_cast<int>(tickets_.size())
                                        ? tickets_[static_cast<std::size_t>(selected)].TGNR
                                        : 0,
                            this);
  layout->addWidget(TG);
  auto* buttons = new QHBoxLayout;
  BZuordnen = Named(new QPushButton(QStringLiteral("Zuordnen und speichern"), this), "BZuordnen");
  BAbbrechen = Named(new QPushButton(QStringLiteral("Abbrechen"), this), "BAbbrechen");
  buttons->addStretch();
  buttons->addWidget(BZuordnen);
  buttons->addWidget(BAbbrechen);
  layout->addLayout(buttons);
  resize(380, 420);

  connect(BZuordnen, &QPushButton::clicked, this, [this] {
    // The dialog stays open when nothing was marked or the write was refused.
    if (BZuordnenClick()) accept();
  });
  connect(BAbbrechen, &QPushButton::clicked, this, &QDialog::reject);
  SetWindowHelpTopic(state_, this, help::kSyndicates);
}

bool TFTGZuordnen::BZuordnenClick() {
  // Works on a copy so that a refused write leaves the tab's tickets untouched.
  std::vector<kw::TGetippt> changed = tickets_;
  const int nr = TG->Chosen();
  int marked = 0;
  for (int i = 0; i < LScheine->count(); ++i) {
    if (LScheine->item(i)->checkState() != Qt::Checked) continue;
    // Checked tickets get the chosen number, which may be 0 to take them out of any syndicate;
    // unchecked ones keep theirs.
    changed[static_cast<std::size_t>(i)].TGNR = nr;
    ++marked;
  }
  if (marked == 0) {
    state_.prompter.Information(Q(kw::kNoTicketMarkedMessage));
    return false;
  }
  // Refused when another copy or tool changed the file since the tab read it.
  const std::filesystem::path path(file_.toStdString());
  // A non-empty result is the refusal or write error and is shown as it is.
  if (const std::string error = state_.fileStamps.Write(path, kw::EncodeTickets(changed)); !error.empty()) {
    state_.prompter.Error(Q(error));
    return false;
  }
  // Only after the file is written does the tab's array take the new numbers.
  tickets_ = changed;
  return true;
}
