/*
 * An editor window for the syndicate table and its members. It edits table_, a working copy taken
 * from AppState; each field handler writes into the current syndicate and calls Changed to set
 * dirty_. Only BSpeichernClick validates, checks the file stamp, writes the data file, copies
 * table_ back into the state and emits Saved. filling_ makes the handlers ignore signals raised
 * while widgets are filled from code, and current_ is the selected index into table_.syndicates.
 * The window registers itself in state_.windows and clears that entry when destroyed.
 */
#include "syndicate/TFTippgemeinschaften.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "common/AppState.h"
#include "common/AtomicFile.h"
#include "common/Prompter.h"
#include "common/WidgetSupport.h"
#include "help/HelpTopics.h"
#include "help/HelpWindow.h"
#include "grid/Spreadsheet.h"

namespace {

// The same "nr – name" text is used when the list is built and when a name edit updates one entry.
QString ListText(const kw::TTippG& s) { return QString::number(s.nr) + QStringLiteral(" – ") + Q(s.name); }

}  // namespace

TFTippgemeinschaften::TFTippgemeinschaften(AppState& state, QWidget* owner)
    : QWidget(owner, Qt::Window), state_(state) {
  setObjectName(QStringLiteral("TFTippgemeinschaften"));
  setWindowTitle(QStringLiteral("Tippgemeinschaften"));
  // This registration is what lets OpenSyndicateWindow reuse the window instead of creating
  // another.
  state_.windows.tippgemeinschaften = this;

  auto* layout = new QVBoxLayout(this);
  LFehler = Named(new QLabel(this), "LFehler");
  LFehler->setWordWrap(true);
  LFehler->setStyleSheet(QStringLiteral("color: #b00000;"));
  BNeuEinlesen = Named(new QPushButton(QStringLiteral("Neu einlesen"), this), "BNeuEinlesen");
  auto* errorRow = new QHBoxLayout;
  errorRow->addWidget(LFehler, 1);
  errorRow->addWidget(BNeuEinlesen, 0, Qt::AlignTop);
  layout->addLayout(errorRow);

  auto* body = new QHBoxLayout;
  auto* left = new QVBoxLayout;
  left->addWidget(new QLabel(QStringLiteral("Tippgemeinschaften"), this));
  LTG = Named(new QListWidget(this), "LTG");
  LTG->setMinimumWidth(200);
  left->addWidget(LTG, 1);
  auto* listButtons = new QHBoxLayout;
  BNeu = Named(new QPushButton(QStringLiteral("Neu"), this), "BNeu");
  BNeu->setToolTip(QStringLiteral("Eine neue Tippgemeinschaft anlegen"));
  BLoeschen = Named(new QPushButton(QStringLiteral("Löschen"), this), "BLoeschen");
  BLoeschen->setToolTip(QStringLiteral("Die gewählte Tippgemeinschaft mit ihren Mitspielern löschen"));
  listButtons->addWidget(BNeu);
  listButtons->addWidget(BLoeschen);
  left->addLayout(listButtons);
  body->addLayout(left);

  auto* right = new QVBoxLayout;
  auto* details = new QGroupBox(QStringLiteral("Die gewählte Tippgemeinschaft"), this);
  auto* form = new QFormLayout(details);
  LNr = Named(new QLabel(details), "LNr");
  EName = Named(new QLineEdit(details), "EName");
  EName->setMaxLength(kw::kMaxSyndicateNameLength);
  EAnteile = Named(new QSpinBox(details), "EAnteile");
  EAnteile->setRange(1, kw::kMaxSyndicateShares);
  EPreis = Named(new QLineEdit(details), "EPreis");
  EPreis->setToolTip(QStringLiteral("Was ein Anteil je Ausspielung kostet, z. B. 2,50"));
  EProvision = Named(new QLineEdit(details), "EProvision");
  EProvision->setToolTip(QStringLiteral("Was vom Gewinn abgeht, bevor er verteilt wird, in Prozent (0 bis 100)"));
  form->addRow(QStringLiteral("Nummer:"), LNr);
  form->addRow(QStringLiteral("Name:"), EName);
  form->addRow(QStringLiteral("Anteile:"), EAnteile);
  form->addRow(QStringLiteral("Preis je Anteil und Ausspielung (€):"), EPreis);
  form->addRow(QStringLiteral("Provision (%):"), EProvision);
  right->addWidget(details);

  auto* members = new QGroupBox(QStringLiteral("Mitspieler"), this);
  auto* membersLayout = new QVBoxLayout(members);
  GMitspieler = Named(new QTableWidget(0, 3, members), "GMitspieler");
  GMitspieler->setHorizontalHeaderLabels(
      {QStringLiteral("Name"), QStringLiteral("Anteile"), QStringLiteral("Anteil in %")});
  GMitspieler->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
  GMitspieler->verticalHeader()->hide();
  GMitspieler->setSelectionBehavior(QAbstractItemView::SelectRows);
  GMitspieler->setMinimumHeight(160);
  membersLayout->addWidget(GMitspieler, 1);
  LFrei = Named(new QLabel(members), "LFrei");
  LFrei->setWordWrap(true);
  membersLayout->addWidget(LFrei);
  auto* memberButtons = new QHBoxLayout;
  BMitspielerNeu = Named(new QPushButton(QStringLiteral("Mitspieler hinzufügen"), members), "BMitspielerNeu");
  BMitspielerLoeschen = Named(new QPushButton(QStringLiteral("Mitspieler entfernen"), members), "BMitspielerLoeschen");
  memberButtons->addWidget(BMitspielerNeu);
  memberButtons->addWidget(BMitspielerLoeschen);
  memberButtons->addStretch();
  membersLayout->addLayout(memberButtons);
  right->addWidget(members, 1);
  body->addLayout(right, 1);
  layout->addLayout(body, 1);

  auto* note = new QLabel(
      QStringLiteral("Kugelwerk rechnet aus, was jedem Mitspieler zusteht; Geld sammelt und zahlt es nicht."), this);
  note->setWordWrap(true);
  layout->addWidget(note);
  auto* buttons = new QHBoxLayout;
  BImport = Named(new QPushButton(QStringLiteral("Importieren..."), this), "BImport");
  BImport->setToolTip(QStringLiteral("Tippgemeinschaften aus einer CSV-Datei übernehmen"));
  BExport = Named(new QPushButton(QStringLiteral("Exportieren..."), this), "BExport");
  BExport->setToolTip(QStringLiteral("Die Tippgemeinschaften als CSV-Datei speichern, etwa um sie zu verschicken"));
  BSpeichern = Named(new QPushButton(QStringLiteral("Speichern"), this), "BSpeichern");
  BSchliessen = Named(new QPushButton(QStringLiteral("Schließen"), this), "BSchliessen");
  BHilfe = Named(new QPushButton(QStringLiteral("Hilfe"), this), "BHilfe");
  buttons->addWidget(BImport);
  buttons->addWidget(BExport);
  buttons->addStretch();
  buttons->addWidget(BSpeichern);
  buttons->addWidget(BSchliessen);
  buttons->addWidget(BHilfe);
  layout->addLayout(buttons);
  setMinimumSize(640, 460);

  // Row changes caused by ShowTable refilling the list are ignored, because ShowTable sets
  // current_ itself.
  connect(LTG, &QListWidget::currentRowChanged, this, [this](int row) {
    if (filling_) return;
    current_ = row;
    ShowCurrent();
  });
  connect(BNeu, &QPushButton::clicked, this, &TFTippgemeinschaften::BNeuClick);
  connect(BLoeschen, &QPushButton::clicked, this, &TFTippgemeinschaften::BLoeschenClick);
  connect(BMitspielerNeu, &QPushButton::clicked, this, &TFTippgemeinschaften::BMitspielerNeuClick);
  connect(BMitspielerLoeschen, &QPushButton::clicked, this, &TFTippgemeinschaften::BMitspielerLoeschenClick);
  connect(BImport, &QPushButton::clicked, this, &TFTippgemeinschaften::BImportClick);
  connect(BExport, &QPushButton::clicked, this, &TFTippgemeinschaften::BExportClick);
  connect(BSpeichern, &QPushButton::clicked, this, &TFTippgemeinschaften::BSpeichernClick);
  connect(BSchliessen, &QPushButton::clicked, this, &QWidget::close);
  connect(BHilfe, &QPushButton::clicked, this, [this] { ShowHelpTopic(state_, this, help::kSyndicates); });
  // dirty_ is cleared first because Reload does nothing while there are unsaved edits, so this
  // button discards them.
  connect(BNeuEinlesen, &QPushButton::clicked, this, [this] {
    dirty_ = false;
    Reload();
  });
  connect(EName, &QLineEdit::editingFinished, this, &TFTippgemeinschaften::NameEdited);
  // valueChanged fires on every step of the spin box; SharesEdited ignores values equal to the
  // stored ones.
  connect(EAnteile, &QSpinBox::valueChanged, this, &TFTippgemeinschaften::SharesEdited);
  connect(EPreis, &QLineEdit::editingFinished, this, &TFTippgemeinschaften::PriceEdited);
  connect(EProvision, &QLineEdit::editingFinished, this, &TFTippgemeinschaften::CommissionEdited);
  // cellChanged also fires while ShowCurrent inserts items; filling_ filters those out.
  connect(GMitspieler, &QTableWidget::cellChanged, this, &TFTippgemeinschaften::MemberEdited);
  SetWindowHelpTopic(state_, this, help::kSyndicates);
  Reload();
}

TFTippgemeinschaften::~TFTippgemeinschaften() {
  // Clears the entry only if it still points here, so OpenSyndicateWindow will build a fresh
  // window next time.
  if (state_.windows.tippgemeinschaften == this) state_.windows.tippgemeinschaften = nullptr;
}

void TFTippgemeinschaften::Reload() {
  // Unsaved edits win: OpenSyndicateWindow calls Reload on every opening, and the working copy is
  // kept while dirty.
  if (dirty_) return;
  const std::filesystem::path file = state_.DataFile(kw::kSyndicateFile);
  const kw::SyndicateFileRead read = kw::LoadSyndicateFile(file);
  state_.syndicateFileError = read.error;
  // On a read error the state keeps its previous table and stamp, and the working copy comes from
  // that older table. syndicateFileError then blocks saving in BSpeichernClick.
  if (read.error.empty()) {
    state_.syndicates = read.table;
    state_.fileStamps.Record(file);
  }
  table_ = state_.syndicates;
  LFehler->setText(Q(read.error));
  LFehler->setVisible(!read.error.empty());
  BNeuEinlesen->setVisible(!read.error.empty());
  // -1 selects nothing when the table is empty.
  ShowTable(table_.syndicates.empty() ? -1 : 0);
}

kw::TTippG* TFTippgemeinschaften::Current() {
  // nullptr when nothing is selected, for example current_ = -1 after an empty table, or when the
  // index has run past the end.
  if (current_ < 0 || current_ >= static_cast<int>(table_.syndicates.size())) return nullptr;
  return &table_.syndicates[static_cast<std::size_t>(current_)];
}

void TFTippgemeinschaften::Changed() {
  dirty_ = true;
  setWindowTitle(QStringLiteral("Tippgemeinschaften *"));
}

void TFTippgemeinschaften::ShowTable(int select) {
  filling_ = true;
  LTG->clear();
  for (const kw::TTippG& s : table_.syndicates) LTG->addItem(ListText(s));
  // Clamps to the last index: select 5 with 3 syndicates gives 2, and an empty table gives -1
  // whatever is asked.
  current_ = std::min(select, static_cast<int>(table_.syndicates.size()) - 1);
  LTG->setCurrentRow(current_);
  filling_ = false;
  // The asterisk is removed only when there are no unsaved changes.
  if (!dirty_) setWindowTitle(QStringLiteral("Tippgemeinschaften"));
  ShowCurrent();
}

void TFTippgemeinschaften::ShowCurrent() {
  filling_ = true;
  const kw::TTippG* s = Current();
  // Without a current syndicate, every editing widget is disabled and the fields are cleared
  // below.
  for (QWidget* w : std::initializer_list<QWidget*>{EName, EAnteile, EPreis, EProvision, GMitspieler, BLoeschen,
                                                   BMitspielerNeu, BMitspielerLoeschen})
    w->setEnabled(s != nullptr);
  LNr->setText(s ? QString::number(s->nr) : QString());
  EName->setText(s ? Q(s->name) : QString());
  EAnteile->setValue(s ? s->shares : 1);
  EPreis->setText(s ? Q(kw::EuroFieldText(s->priceCents)) : QString());
  EProvision->setText(s ? Q(kw::PercentFieldText(s->commissionHundredths)) : QString());
  // Resetting to 0 rows drops the old items before the current syndicate's members are put in.
  GMitspieler->setRowCount(0);
  if (s) {
    const std::vector<kw::TMitspieler> members = table_.MembersOf(s->nr);
    GMitspieler->setRowCount(static_cast<int>(members.size()));
    for (int r = 0; r < static_cast<int>(members.size()); ++r) {
      const kw::TMitspieler& m = members[static_cast<std::size_t>(r)];
      GMitspieler->setItem(r, 0, new QTableWidgetItem(Q(m.name)));
      GMitspieler->setItem(r, 1, new QTableWidgetItem(QString::number(m.shares)));
      // Gives the member's part in hundredths of a percent, rounded half up by adding half the
      // divisor; 1 of 3 shares gives (10000 + 1) / 3 = 3333.
      auto* percent = new QTableWidgetItem(Q(kw::PercentFieldText((m.shares * 10000 + s->shares / 2) / s->shares)));
      // Only ItemIsEnabled is set, so the percent cell can be neither edited nor selected.
      percent->setFlags(Qt::ItemIsEnabled);
      percent->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      GMitspieler->item(r, 1)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      GMitspieler->setItem(r, 2, percent);
    }
  }
  filling_ = false;
  // Runs after filling_ is reset; it only sets a label.
  ShowFreeShares();
}

void TFTippgemeinschaften::ShowFreeShares() {
  const kw::TTippG* s = Current();
  if (!s) {
    LFrei->setText(table_.syndicates.empty() ? QStringLiteral("Noch keine Tippgemeinschaft: \"Neu\" legt eine an.")
                                             : QString());
    return;
  }
  // Negative when members hold more shares than the syndicate: 10 shares with members of 4 and 8
  // gives -2, shown as 2 too many.
  const int free = table_.UnassignedShares(s->nr);
  if (free < 0)
    LFrei->setText(QStringLiteral("Die Mitspieler haben %1 Anteile mehr, als die Tippgemeinschaft hat.").arg(-free));
  else if (free == 0)
    LFrei->setText(QStringLiteral("Alle Anteile sind an Mitspieler vergeben."));
  else
    LFrei->setText(QStringLiteral("Nicht vergebene Anteile: %1 (ihr Gewinnanteil bleibt in der Kasse)").arg(free));
}

void TFTippgemeinschaften::NameEdited() {
  kw::TTippG* s = Current();
  // Comparing the trimmed text keeps editingFinished without a real change from marking the table
  // dirty; that covers focus loss and the explicit calls from saving and closing.
  if (filling_ || !s || S(EName->text().trimmed()) == s->name) return;
  s->name = S(EName->text().trimmed());
  // Only the list entry's text changes, so the selection and current_ stay as they are.
  LTG->item(current_)->setText(ListText(*s));
  Changed();
}

void TFTippgemeinschaften::SharesEdited(int shares) {
  kw::TTippG* s = Current();
  if (filling_ || !s || shares == s->shares) return;
  s->shares = shares;
  Changed();
  // The redraw updates member percentages and free shares, which both depend on the total.
  ShowCurrent();
}

void TFTippgemeinschaften::PriceEdited() {
  kw::TTippG* s = Current();
  if (filling_ || !s) return;
  const auto price = kw::ParseEuroField(S(EPreis->text()));
  // Invalid input is reported and the last stored price is put back into the field.
  if (!price) {
    state_.prompter.Error(Q(kw::BadEuroFieldMessage(S(EPreis->text()))));
    EPreis->setText(Q(kw::EuroFieldText(s->priceCents)));
    return;
  }
  // Valid input is rewritten in the form EuroFieldText gives, even when the value is unchanged.
  EPreis->setText(Q(kw::EuroFieldText(*price)));
  if (*price == s->priceCents) return;
  s->priceCents = *price;
  Changed();
}

void TFTippgemeinschaften::CommissionEdited() {
  kw::TTippG* s = Current();
  if (filling_ || !s) return;
  // Handled the same way as the price: on bad input the old value is restored, otherwise it is
  // normalised and stored if it changed.
  const auto commission = kw::ParsePercentField(S(EProvision->text()));
  if (!commission) {
    state_.prompter.Error(Q(kw::BadPercentFieldMessage(S(EProvision->text()))));
    EProvision->setText(Q(kw::PercentFieldText(s->commissionHundredths)));
    return;
  }
  EProvision->setText(Q(kw::PercentFieldText(*commission)));
  if (*commission == s->commissionHundredths) return;
  s->commissionHundredths = *commission;
  Changed();
}

void TFTippgemeinschaften::MemberEdited(int row, int column) {
  kw::TTippG* s = Current();
  if (filling_ || !s) return;
  // The row-th member of this syndicate in table order.
  int seen = -1;
  for (kw::TMitspieler& m : table_.members) {
    // ++seen runs only for this syndicate's members because of the short-circuit, so with row = 1
    // it stops at the second such member even if other syndicates' members lie between.
    if (m.syndicate != s->nr || ++seen != row) continue;
    const QString text = GMitspieler->item(row, column)->text().trimmed();
    if (column == 0) {
      m.name = S(text);
    } else if (column == 1) {
      bool ok = false;
      const int shares = text.toInt(&ok);
      // Out-of-range or non-numeric shares are reported and not stored; the ShowCurrent below puts
      // the old value back into the cell.
      if (!ok || shares < 1 || shares > kw::kMaxSyndicateShares) {
        state_.prompter.Error(Q(kw::BadMemberSharesMessage(S(text))));
      } else {
        m.shares = shares;
      }
    }
    break;
  }
  // Marks the table dirty and rebuilds the grid for every committed cell, including a rejected
  // share value.
  Changed();
  ShowCurrent();
}

void TFTippgemeinschaften::BNeuClick() {
  const int nr = kw::FreeSyndicateNumber(table_);
  // 0 means FreeSyndicateNumber found no free number, so nothing is added.
  if (nr == 0) return;
  table_.syndicates.push_back({nr, "Tippgemeinschaft " + std::to_string(nr), 1, 0, 0});
  Changed();
  ShowTable(static_cast<int>(table_.syndicates.size()) - 1);
  // Focusing and selecting the default name lets the user overwrite it at once.
  EName->setFocus();
  EName->selectAll();
}

void TFTippgemeinschaften::BLoeschenClick() {
  const kw::TTippG* s = Current();
  if (!s) return;
  int used = 0;
  // Counts tickets in all open ticket lists that use this number, so the question can say how many
  // would point to a deleted syndicate; the tickets themselves are not changed.
  for (const auto& list : state_.ticketLists)
    used += static_cast<int>(std::count_if(list.begin(), list.end(), [s](const kw::TGetippt& t) { return t.TGNR == s->nr; }));
  const int members = static_cast<int>(table_.MembersOf(s->nr).size());
  if (!state_.prompter.Confirm(Q(kw::DeleteSyndicateQuestion(*s, members, used)))) return;
  // nr is copied because the erase below invalidates s.
  const int nr = s->nr;
  std::erase_if(table_.members, [nr](const kw::TMitspieler& m) { return m.syndicate == nr; });
  // Members and syndicate are removed only from the working copy; the file changes only on save.
  table_.syndicates.erase(table_.syndicates.begin() + current_);
  Changed();
  // Selects the entry before the deleted one, or the new first one; deleting the only syndicate
  // ends at -1 through ShowTable's clamp.
  ShowTable(std::max(0, current_ - 1));
}

void TFTippgemeinschaften::BMitspielerNeuClick() {
  const kw::TTippG* s = Current();
  if (!s) return;
  std::string name;
  // Starts at the member count + 1 and steps until the name is unused in this syndicate; with
  // "Mitspieler 1" and "Mitspieler 3" present, n starts at 3, which is taken, so the result is
  // "Mitspieler 4".
  for (int n = static_cast<int>(table_.MembersOf(s->nr).size()) + 1;; ++n) {
    name = "Mitspieler " + std::to_string(n);
    const auto same = [&](const kw::TMitspieler& m) { return m.syndicate == s->nr && m.name == name; };
    if (std::none_of(table_.members.begin(), table_.members.end(), same)) break;
  }
  table_.members.push_back({s->nr, name, 1});
  Changed();
  ShowCurrent();
  const int row = GMitspieler->rowCount() - 1;
  // Opens the name cell of the last grid row for editing.
  GMitspieler->setCurrentCell(row, 0);
  GMitspieler->editItem(GMitspieler->item(row, 0));
}

void TFTippgemeinschaften::BMitspielerLoeschenClick() {
  const kw::TTippG* s = Current();
  const int row = GMitspieler->currentRow();
  // Needs both a current syndicate and a selected member row.
  if (!s || row < 0) return;
  int seen = -1;
  const int nr = s->nr;
  // Maps the grid row to the member in the same way as MemberEdited: seen counts only members of
  // this syndicate.
  const auto it = std::find_if(table_.members.begin(), table_.members.end(),
                               [&](const kw::TMitspieler& m) { return m.syndicate == nr && ++seen == row; });
  if (it == table_.members.end()) return;
  table_.members.erase(it);
  Changed();
  ShowCurrent();
}

void TFTippgemeinschaften::BImportClick() {
  const QString name = state_.prompter.OpenFileName(QStringLiteral("Tippgemeinschaften importieren"),
                                                    Q(state_.folders.data.string()),
                                                    QStringLiteral("Tippgemeinschaften (*.csv);;Alle Dateien (*)"));
  if (name.isEmpty()) return;
  const kw::SyndicateFileRead read = kw::LoadSyndicateFile(name.toStdString());
  if (!read.error.empty()) {
    state_.prompter.Error(Q(read.error));
    return;
  }
  // A read without an error but without a file counts as a failed read.
  if (!read.found) {
    state_.prompter.Error(Q(kw::ReadFailedMessage(name.toStdString())));
    return;
  }
  // The question appears only when something would be lost, either unsaved edits or a non-empty
  // table.
  if ((dirty_ || !table_.syndicates.empty()) &&
      !state_.prompter.Confirm(Q(kw::ReplaceSyndicatesQuestion(name.toStdString()))))
    return;
  // The import replaces the whole working copy and marks it dirty; it reaches the data file only
  // through Speichern.
  table_ = read.table;
  Changed();
  ShowTable(table_.syndicates.empty() ? -1 : 0);
}

void TFTippgemeinschaften::BExportClick() {
  // Only a table that passes the same check as saving is exported.
  if (const std::string error = kw::CheckSyndicateTable(table_); !error.empty()) {
    state_.prompter.Error(Q(error));
    return;
  }
  QString name = state_.prompter.SaveFileName(QStringLiteral("Tippgemeinschaften exportieren"),
                                              Q(state_.folders.data.string()),
                                              QStringLiteral("Tippgemeinschaften (*.csv)"),
                                              QStringLiteral("Tippgemeinschaften.csv"));
  if (name.isEmpty()) return;
  if (!name.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive)) {
    // The dialog asked about the name as typed, not about the one with the suffix.
    name += QStringLiteral(".csv");
    if (QFileInfo::exists(name) && !state_.prompter.Confirm(Q(kw::SpreadsheetReplaceQuestion(name.toStdString()))))
      return;
  }
  // Exporting onto the data file itself goes through saving, so the refusal, stamp check and state
  // update all apply.
  if (std::filesystem::path(name.toStdString()) == state_.DataFile(kw::kSyndicateFile)) {
    BSpeichernClick();
    return;
  }
  // A plain export leaves dirty_, the stamps and the state untouched.
  if (const std::string error = kw::SaveSyndicateFile(name.toStdString(), table_); !error.empty())
    state_.prompter.Error(Q(error));
}

bool TFTippgemeinschaften::BSpeichernClick() {
  // Names typed but not yet confirmed with Enter count.
  NameEdited();
  const std::filesystem::path file = state_.DataFile(kw::kSyndicateFile);
  // A data file that was refused on reading is not overwritten.
  if (!state_.syndicateFileError.empty()) {
    state_.prompter.Error(Q(kw::SyndicateFileRefusedMessage(file)));
    return false;
  }
  if (const std::string error = kw::CheckSyndicateTable(table_); !error.empty()) {
    state_.prompter.Error(Q(error));
    return false;
  }
  // An editor or a spreadsheet may have written the file since we read it.
  if (const std::string changed = state_.fileStamps.CheckUnchanged(file); !changed.empty()) {
    state_.prompter.Error(Q(changed));
    return false;
  }
  if (const std::string error = kw::SaveSyndicateFile(file, table_); !error.empty()) {
    state_.prompter.Error(Q(error));
    return false;
  }
  // Recording the stamp after writing keeps the next save from seeing this write as an outside
  // change.
  state_.fileStamps.Record(file);
  state_.syndicates = table_;
  dirty_ = false;
  setWindowTitle(QStringLiteral("Tippgemeinschaften"));
  // The callback is optional and is run only when one is set.
  if (state_.syndicatesChanged) state_.syndicatesChanged();
  emit Saved();
  return true;
}

void TFTippgemeinschaften::closeEvent(QCloseEvent* event) {
  // Commits a name typed but not confirmed, so the dirty check below sees it.
  NameEdited();
  if (dirty_) {
    switch (state_.prompter.ConfirmYesNoCancel(Q(kw::UnsavedSyndicatesQuestion()))) {
      case Prompter::Answer::Yes:
        // A failed save has already been reported; the window stays open with its edits.
        if (!BSpeichernClick()) {
          event->ignore();
          return;
        }
        break;
      case Prompter::Answer::No:
        dirty_ = false;
        // The window is not deleted on close, so reloading here makes it show the saved table when
        // it is opened again.
        Reload();
        break;
      // Cancel, or any other answer, keeps the window open.
      default:
        event->ignore();
        return;
    }
  }
  event->accept();
}
