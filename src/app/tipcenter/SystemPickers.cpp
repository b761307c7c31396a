/*
 * Builds the two hand-picking surfaces for catalogue systems. FAllesysteme is a dialog whose four
 * filter combos feed kw::BuildBrowserLists; the two resulting lists are kept in lists_ and shown
 * in l1 and l2, and a click passes the record under the clicked row to kw::PickInBrowser.
 * FFrAlternativen is a page with three combo-and-list columns that are filled from
 * kw::BuildAlternativesPage at construction and refilled one column at a time by Fill; a click
 * passes the record to kw::PickAlternative. In both, a list row is mapped by its index to a record
 * of the stored list, so a list box and its stored records must be refilled together. A pick
 * clears the other lists and reveals the Weiter button.
 */
#include "tipcenter/SystemPickers.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/AppState.h"
#include "common/WidgetSupport.h"
#include "tipcenter/TipCenterNavigation.h"

namespace {

// Creates a named combo with one entry per item and shows up to 20 entries before it scrolls.
QComboBox* Combo(QWidget* parent, const char* name, const std::vector<std::string>& items) {
  auto* c = Named(new QComboBox(parent), name);
  for (const std::string& item : items) c->addItem(Q(item));
  c->setMaxVisibleItems(20);
  return c;
}

// Single selection keeps one highlighted row per list, which matches the one record a pick hands
// on.
QListWidget* List(QWidget* parent, const char* name) {
  auto* l = Named(new QListWidget(parent), name);
  l->setSelectionMode(QAbstractItemView::SingleSelection);
  return l;
}

// Wraps one content widget in a titled group box; the box belongs to parent.
QGroupBox* Group(QWidget* parent, const QString& title, QWidget* content) {
  auto* g = new QGroupBox(title, parent);
  auto* layout = new QVBoxLayout(g);
  layout->addWidget(content);
  return g;
}

}  // namespace

// Clears the box, then adds one row per text in order. Pick later indexes records.records by that
// row, so the texts are taken to line up with the records.
void FillSystemList(QListWidget* list, const kw::SystemList& records) {
  list->clear();
  for (const std::string& text : records.texts) list->addItem(Q(text));
}

namespace {

// An empty list says why it is empty; its sentence cannot be picked.
void FillOrExplain(QListWidget* list, const kw::SystemList& records, const std::string& note) {
  FillSystemList(list, records);
  // The note is added only when there are no records, even when texts were listed.
  if (!records.records.empty()) return;
  auto* item = new QListWidgetItem(Q(note), list);
  // With only the enabled flag the note can't be selected. Its row 0 also lies past the empty
  // records, so Pick ignores it.
  item->setFlags(Qt::ItemIsEnabled);
  // Word wrap is never switched off again, so a later fill with records also wraps.
  list->setWordWrap(true);
}

}  // namespace

// --- all-systems browser -------------------------------------------------------

FAllesysteme::FAllesysteme(AppState& state, QWidget* parent) : QDialog(parent), state_(state) {
  setObjectName(QStringLiteral("FAllesysteme"));
  setWindowTitle(QStringLiteral("Tipp-Center - Alle Systeme"));
  auto* layout = new QVBoxLayout(this);
  auto* heading = new QLabel(QStringLiteral("Tipp-Center"), this);
  QFont big = heading->font();
  big.setPointSize(big.pointSize() + 4);
  big.setBold(true);
  heading->setFont(big);
  layout->addWidget(heading);
  auto* intro = new QLabel(QStringLiteral("Unten werden alle Systeme gelistet, über die Kugelwerk verfügt. Sie können "
                                          "die Gesamtauswahl durch die folgenden Kriterien filtern:"),
                           this);
  intro->setWordWrap(true);
  layout->addWidget(intro);

  // Row 0 of the grid holds the four captions and row 1 the combos, one column per criterion.
  auto* filters = new QGridLayout;
  comboZ = Combo(this, "comboZ", kw::BrowserNumberItems());
  comboBZ = Combo(this, "comboBZ", kw::BrowserBankItems());
  comboR = Combo(this, "comboR", kw::BrowserRowItems());
  ComboG = Combo(this, "ComboG", kw::BrowserHitItems());
  const QStringList labels{QStringLiteral("Tippzahlen"), QStringLiteral("Bankzahlen"),
                           QStringLiteral("Spielreihen (+/- 15 %)"), QStringLiteral("Treffer-Garantie")};
  const QList<QComboBox*> combos{comboZ, comboBZ, comboR, ComboG};
  for (int i = 0; i < combos.size(); ++i) {
    filters->addWidget(new QLabel(labels[i], this), 0, i);
    filters->addWidget(combos[i], 1, i);
    // activated fires only on a user choice. Each choice rebuilds both lists from all four combos
    // at once.
    connect(combos[i], &QComboBox::activated, this, &FAllesysteme::FilterCloseUp);
  }
  layout->addLayout(filters);

  l1 = List(this, "l1");
  l2 = List(this, "l2");
  auto* lists = new QHBoxLayout;
  lists->addWidget(Group(this, QStringLiteral("Sortiert nach Anzahl der Tippzahlen"), l1));
  lists->addWidget(Group(this, QStringLiteral("Sortiert nach Anzahl der zu spielenden Reihen"), l2));
  layout->addLayout(lists, 1);

  auto* bottom = new QHBoxLayout;
  LAnzahl = Named(new QLabel(this), "LAnzahl");
  BZurueck = Named(new QPushButton(QStringLiteral("Zurück"), this), "BZurueck");
  BWeiter = Named(new QPushButton(QStringLiteral("Weiter"), this), "BWeiter");
  bsSkinSpeedButton3 = Named(new QPushButton(QStringLiteral("Sch&ließen"), this), "bsSkinSpeedButton3");
  // Turning autoDefault off keeps any of these buttons from becoming the dialog's default button,
  // which Enter would press.
  for (QPushButton* b : {BZurueck, BWeiter, bsSkinSpeedButton3}) b->setAutoDefault(false);
  // Weiter stays hidden until something is picked.
  BWeiter->hide();
  bottom->addWidget(LAnzahl);
  bottom->addStretch();
  bottom->addWidget(BZurueck);
  bottom->addWidget(BWeiter);
  bottom->addWidget(bsSkinSpeedButton3);
  layout->addLayout(bottom);

  // l1 always pairs with lists_.byNumbers and l2 with lists_.byRows, so a row is looked up in the
  // list it was shown from.
  connect(l1, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { Pick(l1, lists_.byNumbers, l1->row(item)); });
  connect(l2, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { Pick(l2, lists_.byRows, l2->row(item)); });
  // A double-click does a full pick and then continues at once, which closes the dialog.
  connect(l1, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
    Pick(l1, lists_.byNumbers, l1->row(item));
    BWeiterClick();
  });
  connect(l2, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
    Pick(l2, lists_.byRows, l2->row(item));
    BWeiterClick();
  });
  connect(BWeiter, &QPushButton::clicked, this, &FAllesysteme::BWeiterClick);
  connect(BZurueck, &QPushButton::clicked, this, &FAllesysteme::BZurueckClick);
  // Closing this way keeps the selection and the visible Weiter button for the next time the
  // dialog is shown.
  connect(bsSkinSpeedButton3, &QPushButton::clicked, this, &QDialog::close);
  // Fills both lists from the combos' starting indices before the dialog is first shown.
  FilterCloseUp();
  resize(860, 560);
}

void FAllesysteme::FilterCloseUp() {
  // The filter takes the four indices in the order numbers, banks, rows, hits. An empty combo
  // would report -1.
  const kw::BrowserFilter filter{comboZ->currentIndex(), comboBZ->currentIndex(), comboR->currentIndex(),
                                 ComboG->currentIndex()};
  // lists_ is replaced as a whole and both boxes are refilled right away, so rows and records
  // never fall out of step.
  lists_ = kw::BuildBrowserLists(filter, state_.locale);
  FillSystemList(l1, lists_.byNumbers);
  FillSystemList(l2, lists_.byRows);
  LAnzahl->setText(Q(lists_.countText));
}

void FAllesysteme::Pick(QListWidget* list, const kw::SystemList& records, int row) {
  // Rows outside the stored records, such as -1, are ignored without changing the state.
  if (row < 0 || row >= static_cast<int>(records.records.size())) return;
  kw::PickInBrowser(state_.tipCenter, records.records[std::size_t(row)]);
  (list == l1 ? l2 : l1)->clearSelection();
  BWeiter->show();
}

void FAllesysteme::ClearSelection() {
  l1->clearSelection();
  l2->clearSelection();
}

void FAllesysteme::BWeiterClick() {
  // The dialog closes before the signal, so receivers already see it closed.
  close();
  emit ContinueRequested();
}

void FAllesysteme::BZurueckClick() {
  // Only the widgets are reset. Whatever PickInBrowser already wrote into state_.tipCenter stays.
  ClearSelection();
  BWeiter->hide();
  close();
}

// --- alternatives page ---------------------------------------------------------

FFrAlternativen::FFrAlternativen(AppState& state, int affordableRows, int numbers, int banks, QWidget* parent)
    : QWidget(parent), state_(state) {
  setObjectName(QStringLiteral("FFrAlternativen"));
  // The page is built once from the player's wishes. Its three lists are copied into the members,
  // and its indices preselect the combos.
  const kw::AlternativesPage page = kw::BuildAlternativesPage(affordableRows, numbers, banks);
  byNumbers_ = page.byNumbers;
  byBanks_ = page.byBanks;
  byRows_ = page.byRows;

  auto* layout = new QVBoxLayout(this);
  auto* intro = new QLabel(
      QStringLiteral("Mit den Auswahlkriterien war es nicht möglich, einen Vorschlag für Tippreihen zu machen. Daher "
                     "finden Sie nachfolgend alle Reihenkombinationen, die jeweils Ihren Angaben für die Anzahl der "
                     "Tippzahlen, der Bankzahlen oder in etwa Ihrem Budget entsprechen."),
      this);
  intro->setWordWrap(true);
  layout->addWidget(intro);
  auto* ask = new QLabel(QStringLiteral("Bitte wählen Sie unten ein System, das Ihren Auswahlkriterien am nächsten kommt."), this);
  ask->setWordWrap(true);
  layout->addWidget(ask);

  comboZ = Combo(this, "comboZ", kw::AlternativeNumberItems());
  comboBZ = Combo(this, "comboBZ", kw::AlternativeBankItems());
  comboR = Combo(this, "comboR", kw::AlternativeRowItems());
  // setCurrentIndex does not emit activated, so Fill does not run here. The first contents come
  // from the page's own lists at the end of the constructor.
  comboZ->setCurrentIndex(page.numbersIndex);
  comboBZ->setCurrentIndex(page.banksIndex);
  comboR->setCurrentIndex(page.rowsIndex);
  l1 = List(this, "l1");
  l2 = List(this, "l2");
  l3 = List(this, "l3");
  auto* columns = new QHBoxLayout;
  const QStringList titles{QStringLiteral("Auswahl nach Tippzahlen"), QStringLiteral("Auswahl nach Bankzahlen"),
                           QStringLiteral("Auswahl nach Spielreihen")};
  const QStringList comboLabels{QStringLiteral("Tippzahlen"), QStringLiteral("Bankzahlen"),
                                QStringLiteral("Spielreihen (+/- 20 %)")};
  const QList<QComboBox*> combos{comboZ, comboBZ, comboR};
  const QList<QListWidget*> lists{l1, l2, l3};
  for (int i = 0; i < 3; ++i) {
    auto* group = new QGroupBox(titles[i], this);
    auto* g = new QVBoxLayout(group);
    g->addWidget(new QLabel(comboLabels[i], group));
    g->addWidget(combos[i]);
    g->addWidget(lists[i], 1);
    columns->addWidget(group);
    // A combo choice refills only its own column; the other two keep their records.
    connect(combos[i], &QComboBox::activated, this, [this, i] { Fill(i); });
    connect(lists[i], &QListWidget::itemClicked, this, [this, i](QListWidgetItem* item) {
      // The row is read from the item's own widget. Pick drops rows past the column's records,
      // including the note row of an empty list.
      Pick(i, item->listWidget()->row(item));
    });
    connect(lists[i], &QListWidget::itemDoubleClicked, this, [this, i](QListWidgetItem* item) {
      // Pick alone would ignore that row, but without this check ContinueRequested would still
      // fire with nothing picked.
      if (!(item->flags() & Qt::ItemIsSelectable)) return;  // the sentence of an empty list
      Pick(i, item->listWidget()->row(item));
      emit ContinueRequested();
    });
  }
  layout->addLayout(columns, 1);

  auto* bottom = new QHBoxLayout;
  auto* later = new QLabel(
      QStringLiteral("Sobald Sie oben ein System gewählt haben, erscheint rechts ein Button, um weiter zu klicken."), this);
  later->setWordWrap(true);
  bottom->addWidget(later, 1);
  BWeiter = Named(new QPushButton(QStringLiteral("Weiter"), this), "BWeiter");
  BWeiter->setAutoDefault(false);
  BWeiter->hide();
  bottom->addWidget(BWeiter);
  layout->addLayout(bottom);
  // Weiter forwards straight to ContinueRequested, with no closing or clearing on this page.
  connect(BWeiter, &QPushButton::clicked, this, &FFrAlternativen::ContinueRequested);

  // The numbers column's note gets the wished number count, the banks column's note the wished
  // bank count, and the rows column's note the page's rowsBand.
  FillOrExplain(l1, byNumbers_, kw::EmptyAlternativesNote(0, numbers));
  FillOrExplain(l2, byBanks_, kw::EmptyAlternativesNote(1, banks));
  FillOrExplain(l3, byRows_, kw::EmptyAlternativesNote(2, page.rowsBand));
}

// Each combo index maps to a value: for numbers it is index + 8, for banks the index itself, and
// for rows index + 1. For example, comboZ index 2 asks for AlternativesByNumbers(10). An index of
// -1 gives an empty list plus a note.
void FFrAlternativen::Fill(int list) {
  if (list == 0) {
    byNumbers_ = comboZ->currentIndex() < 0 ? kw::SystemList{} : kw::AlternativesByNumbers(comboZ->currentIndex() + 8);
    FillOrExplain(l1, byNumbers_, kw::EmptyAlternativesNote(0, comboZ->currentIndex() + 8));
  } else if (list == 1) {
    byBanks_ = comboBZ->currentIndex() < 0 ? kw::SystemList{} : kw::AlternativesByBanks(comboBZ->currentIndex());
    FillOrExplain(l2, byBanks_, kw::EmptyAlternativesNote(1, comboBZ->currentIndex()));
  } else {
    byRows_ = comboR->currentIndex() < 0 ? kw::SystemList{} : kw::AlternativesByRows(comboR->currentIndex() + 1);
    FillOrExplain(l3, byRows_, kw::EmptyAlternativesNote(2, comboR->currentIndex() + 1));
  }
}

void FFrAlternativen::Pick(int list, int row) {
  // Column 0 picks from the numbers records, column 1 from the banks records, and any other value
  // from the rows records.
  const kw::SystemList& records = list == 0 ? byNumbers_ : list == 1 ? byBanks_ : byRows_;
  if (row < 0 || row >= static_cast<int>(records.records.size())) return;
  kw::PickAlternative(state_.tipCenter, records.records[std::size_t(row)]);
  const QList<QListWidget*> lists{l1, l2, l3};
  // Every column except the picked one loses its selection.
  for (int i = 0; i < 3; ++i)
    if (i != list) lists[i]->clearSelection();
  BWeiter->show();
}
