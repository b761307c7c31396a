/*
 * Shows the tickets entered up to lastIndex as two checkable lists, system tickets above normal
 * ones, built by kw::MakeSaveLists and kept in remembered_ as they were first built. Each edit
 * reads the lists back from the widgets with CurrentLists, changes that copy through a kw function
 * and redraws both lists with ShowLists, so the widgets hold the live marks and names. Saving asks
 * for a file name, confirms any question the save target raises, gives every ticket to save the
 * chosen syndicate and writes them through the file stamps, emitting Saved when that succeeds.
 */
#include "evaluation/TFSpeichern.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/AppState.h"
#include "common/Prompter.h"
#include "common/Refusals.h"
#include "common/WidgetSupport.h"
#include "data/SaveTarget.h"
#include "syndicate/SyndicateChooser.h"

namespace {

// Entries come out in list order, the same order Fill put them in, so entry i matches item i.
std::vector<kw::SaveEntry> EntriesOf(const QListWidget* list) {
  std::vector<kw::SaveEntry> out;
  for (int i = 0; i < list->count(); ++i)
    out.push_back({list->item(i)->text().toStdString(), list->item(i)->checkState() == Qt::Checked});
  return out;
}

void Fill(QListWidget* list, const std::vector<kw::SaveEntry>& entries) {
  // Blocks itemChanged while the list is rebuilt, so the counter slots don't fire once per item;
  // ShowLists updates both counters afterwards instead.
  const QSignalBlocker block(list);
  list->clear();
  for (const kw::SaveEntry& e : entries) {
    auto* item = new QListWidgetItem(Q(e.text), list);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(e.marked ? Qt::Checked : Qt::Unchecked);
  }
}

// The counter's text is the number of checked entries, e.g. 3 checked of 5 shows "3".
void ShowMarked(QPushButton* counter, const QListWidget* list) {
  counter->setText(QString::number(kw::MarkedCount(EntriesOf(list))));
}

}  // namespace

TFSpeichern::TFSpeichern(AppState& state, std::vector<kw::TGetippt>& tickets, int lastIndex, QWidget* parent)
    : QDialog(parent), state_(state), tickets_(tickets), lastIndex_(lastIndex) {
  setObjectName(QStringLiteral("TFSpeichern"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Spielscheine speichern"));

  auto* layout = new QVBoxLayout(this);
  auto makeList = [this, layout](const QString& caption, QListWidget*& list, const char* listName,
                                 QToolButton*& all, const char* allName, QPushButton*& counter,
                                 const char* counterName) {
    auto* head = new QHBoxLayout;
    head->addWidget(new QLabel(caption, this), 1);
    counter = Named(new QPushButton(QStringLiteral("0"), this), counterName);
    counter->setFlat(true);
    counter->setFixedWidth(36);
    counter->setToolTip(QStringLiteral("Anzahl der markierten Scheine"));
    all = Named(new QToolButton(this), allName);
    all->setText(QStringLiteral("alle"));
    all->setToolTip(QStringLiteral("Alle markieren bzw. alle Markierungen entfernen"));
    // imageIndex 1 means the next click clears every mark, so the first click on "alle" unchecks
    // all entries.
    all->setProperty("imageIndex", 1);
    head->addWidget(counter);
    head->addWidget(all);
    layout->addLayout(head);
    list = Named(new QListWidget(this), listName);
    layout->addWidget(list, 1);
  };
  // Each call stores the new list, toggle and counter into the members passed by reference, so
  // those members are set before the connects below.
  makeList(QStringLiteral("Systemscheine"), LS, "LS", BHaken2, "BHaken2", BGew2, "BGew2");
  makeList(QStringLiteral("Normalscheine"), LN, "LN", BHaken, "BHaken", BGew, "BGew");

  auto* names = new QGroupBox(QStringLiteral("Namenszusatz"), this);
  auto* namesLayout = new QVBoxLayout(names);
  auto* additionRow = new QHBoxLayout;
  EZusatz = Named(new QLineEdit(names), "EZusatz");
  EZusatz->setMaxLength(kw::kMaxNameAddition);
  BZuweisen2 = Named(new QPushButton(QStringLiteral("Zuweisen"), names), "BZuweisen2");
  additionRow->addWidget(EZusatz, 1);
  additionRow->addWidget(BZuweisen2);
  namesLayout->addLayout(additionRow);
  bsSkinButton3 = Named(new QPushButton(QStringLiteral("Standard zuweisen"), names), "bsSkinButton3");
  namesLayout->addWidget(bsSkinButton3);
  layout->addWidget(names);
  // The syndicate of the first ticket that has one is the suggestion for all.
  int syndicate = 0;
  // Stops at the first ticket whose TGNR is above 0; std::max turns negative numbers into 0, so
  // TGNR values -1, 0, 4 suggest 4. With none found the suggestion is 0.
  for (int i = 0; i <= lastIndex_ && i < static_cast<int>(tickets_.size()) && syndicate == 0; ++i)
    syndicate = std::max(0, tickets_[static_cast<std::size_t>(i)].TGNR);
  TG = new SyndicateChooser(state_, syndicate, this);
  layout->addWidget(TG);

  auto* buttons = new QHBoxLayout;
  bsSkinSpeedButton1 = Named(new QPushButton(QStringLiteral("Speichern..."), this), "bsSkinSpeedButton1");
  bsSkinSpeedButton2 = Named(new QPushButton(QStringLiteral("Sch&ließen"), this), "bsSkinSpeedButton2");
  buttons->addWidget(bsSkinSpeedButton1);
  buttons->addStretch();
  buttons->addWidget(bsSkinSpeedButton2);
  layout->addLayout(buttons);
  resize(262, 490);

  connect(BHaken, &QToolButton::clicked, this, &TFSpeichern::BHakenClick);
  connect(BHaken2, &QToolButton::clicked, this, &TFSpeichern::BHaken2Click);
  connect(LN, &QListWidget::itemChanged, this, &TFSpeichern::LNCheckButtonClick);
  connect(LS, &QListWidget::itemChanged, this, &TFSpeichern::LSClick);
  connect(BZuweisen2, &QPushButton::clicked, this, &TFSpeichern::BZuweisen2Click);
  connect(bsSkinButton3, &QPushButton::clicked, this, &TFSpeichern::bsSkinButton3Click);
  connect(bsSkinSpeedButton1, &QPushButton::clicked, this, &TFSpeichern::bsSkinSpeedButton1Click);
  connect(bsSkinSpeedButton2, &QPushButton::clicked, this, &TFSpeichern::bsSkinSpeedButton2Click);

  // With lastIndex below 0 the lists stay empty and remembered_ stays default; the save button
  // refuses on the same condition.
  if (lastIndex_ < 0) {
    state_.prompter.Information(QString::fromUtf8(kw::kNothingToSaveSeenMessage));
    return;
  }
  remembered_ = kw::MakeSaveLists(tickets_, lastIndex_);
  ShowLists(remembered_);
}

kw::SaveLists TFSpeichern::CurrentLists() const { return {EntriesOf(LS), EntriesOf(LN)}; }

void TFSpeichern::ShowLists(const kw::SaveLists& lists) {
  Fill(LS, lists.systems);
  Fill(LN, lists.normals);
  // BGew counts LN and BGew2 counts LS, the pairs makeList built.
  ShowMarked(BGew, LN);
  ShowMarked(BGew2, LS);
}

void TFSpeichern::ToggleAll(QToolButton* button, QListWidget* list) {
  // Every entry gets the same state whatever it had; each setCheckState emits itemChanged, so the
  // counter follows through the connected slot. Then the flag flips, 1 to 0 after clearing, 0 to 1
  // after marking.
  const bool clear = button->property("imageIndex").toInt() == 1;
  for (int i = 0; i < list->count(); ++i) list->item(i)->setCheckState(clear ? Qt::Unchecked : Qt::Checked);
  button->setProperty("imageIndex", clear ? 0 : 1);
}

void TFSpeichern::BHakenClick() { ToggleAll(BHaken, LN); }
void TFSpeichern::BHaken2Click() { ToggleAll(BHaken2, LS); }
void TFSpeichern::LNCheckButtonClick() { ShowMarked(BGew, LN); }
void TFSpeichern::LSClick() { ShowMarked(BGew2, LS); }

void TFSpeichern::BZuweisen2Click() {
  kw::SaveLists lists = CurrentLists();
  // A nonempty message means the addition was refused; the lists on screen then stay as they were.
  const std::string error = kw::AssignAddition(lists, EZusatz->text().toStdString());
  if (!error.empty()) {
    state_.prompter.Error(Q(error));
    return;
  }
  ShowLists(lists);
}

void TFSpeichern::bsSkinButton3Click() {
  kw::SaveLists lists = CurrentLists();
  // Standard names come from remembered_, the lists the constructor built, applied to the current
  // copy.
  kw::AssignStandardNames(lists, remembered_);
  ShowLists(lists);
}

void TFSpeichern::bsSkinSpeedButton1Click() {
  const kw::SaveLists lists = CurrentLists();
  // Nothing marked would leave an empty file that no one can open again.
  if (lastIndex_ < 0 || kw::MarkedCount(lists.systems) + kw::MarkedCount(lists.normals) == 0) {
    state_.prompter.Error(QString::fromUtf8(kw::kNothingToSave));
    return;
  }
  const QString name = state_.prompter.SaveFileName(QStringLiteral("Speichern..."), Q(state_.folders.data.string()),
                                                    QStringLiteral("Lottoschein-Dateien (*.kgl)"), QString());
  // An empty name means the file dialog was cancelled.
  if (name.isEmpty()) return;
  const kw::SaveTarget target = kw::TicketSaveTarget(name.toStdString());
  // A nonempty question needs the user's consent; declining writes nothing.
  if (!target.question.empty() && !state_.prompter.Confirm(Q(target.question))) return;
  std::vector<kw::TGetippt> toSave = kw::TicketsToSave(tickets_, lastIndex_, lists);
  // The chooser's syndicate replaces each ticket's own TGNR in the copy being saved.
  for (kw::TGetippt& t : toSave) t.TGNR = TG->Chosen();
  // Refused when another copy or tool changed the file since it was read here.
  const std::string error = state_.fileStamps.Write(target.file, kw::EncodeTickets(toSave));
  if (!error.empty()) {
    state_.prompter.Error(Q(error));
    return;
  }
  // The dialog stays open after saving; only "Schließen" closes it.
  emit Saved();
}

// WA_DeleteOnClose, set in the constructor, makes close() delete the dialog.
void TFSpeichern::bsSkinSpeedButton2Click() { close(); }
