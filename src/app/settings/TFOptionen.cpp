/*
 * The options dialog spreads the fields of the state's options record over five tab pages. The
 * constructor builds the pages and buttons, connects change tracking and then loads the options
 * file into state_.options before showing it in the controls. Controls changed since the last load
 * or save are collected in changedControls_; closing with changes asks whether to save, and
 * declining restores the controls from the record. Save copies the controls into state_.options
 * and writes the file, unless the file changed since its stamp was last recorded. Signals tell
 * other windows about settings that act at once, and a colour scheme picked here is put in effect
 * before saving. OptionsRadioGroup is a group box whose radio buttons are numbered in the order
 * they are added.
 */
#include "settings/TFOptionen.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QAbstractItemView>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>

#include "common/AppState.h"
#include "common/Prompter.h"
#include "common/WidgetSupport.h"
#include "slipentry/ColourSchemes.h"
#include "systems/SlipSystems.h"
#include "help/HelpTopics.h"
#include "help/HelpWindow.h"

namespace {

// These are the pixel positions of the offer lists: the left column starts at x 10, the right
// column at x 185, and each list sits 38 px below the one before.
constexpr int kOfferListLeftX = 10;
constexpr int kOfferListRightX = 185;
constexpr int kOfferListTop = 90;
constexpr int kOfferListStep = 38;
constexpr int kOfferListWidth = 155;
constexpr int kOfferLabelHeight = 16;
// This is the size of each colour-scheme preview, which is also used as the radio buttons' icon
// size.
const QSize kSchemeSwatchSize(82, 18);

QStringList ToQStringList(const std::vector<std::string>& texts) {
  QStringList out;
  for (const auto& t : texts) out << Q(t);
  return out;
}

QString CloseQuestion() {
  return QStringLiteral("Die Änderungen werden im Programm erst mit dem Speichern wirksam.\n\n"
                        "Wollen Sie die Änderungen jetzt speichern?");
}

// The colour is addressed by scheme and by its number within that scheme.
QColor SchemeQColor(int scheme, int colour) {
  const kw::Rgb c = kw::SchemeRgb(scheme, colour);
  return QColor(c.r, c.g, c.b);
}

// The preview is a horizontal gradient from the scheme's first colour to its last, filling the
// whole pixmap.
QPixmap SchemeSwatch(int scheme) {
  QPixmap pixmap(kSchemeSwatchSize);
  QPainter painter(&pixmap);
  QLinearGradient gradient(0, 0, kSchemeSwatchSize.width(), 0);
  gradient.setColorAt(0, SchemeQColor(scheme, 1));
  gradient.setColorAt(1, SchemeQColor(scheme, kw::kColoursPerScheme));
  painter.fillRect(pixmap.rect(), gradient);
  return pixmap;
}

QCheckBox* NewCheck(const QString& name, const QString& text, QWidget* parent) {
  return Named(new QCheckBox(text, parent), name);
}

}  // namespace

// --- OptionsRadioGroup ---------------------------------------------------------

OptionsRadioGroup::OptionsRadioGroup(const QString& title, const QString& name, QWidget* parent)
    : QGroupBox(title, parent), buttons_(new QButtonGroup(this)) {
  setObjectName(name);
  setLayout(new QVBoxLayout);
  // The id of the clicked button is passed on as the item index.
  connect(buttons_, &QButtonGroup::idClicked, this, &OptionsRadioGroup::ItemClicked);
}

QAbstractButton* OptionsRadioGroup::AddItem(const QString& text) {
  auto* button = new QRadioButton(text, this);
  // The id is the count before adding, so ids run 0, 1, 2 in adding order; the third item added
  // gets id 2, and ItemIndex gives -1 while none is checked.
  buttons_->addButton(button, Count());
  layout()->addWidget(button);
  return button;
}

int OptionsRadioGroup::Count() const { return static_cast<int>(buttons_->buttons().size()); }

QAbstractButton* OptionsRadioGroup::Item(int index) const { return buttons_->button(index); }

int OptionsRadioGroup::ItemIndex() const { return buttons_->checkedId(); }

void OptionsRadioGroup::SetItemIndex(int index) {
  // An index without a button is ignored, leaving the previous check in place.
  if (auto* button = buttons_->button(index)) button->setChecked(true);
}

// --- TFOptionen ----------------------------------------------------------------

TFOptionen::TFOptionen(AppState& state, QWidget* parent) : QDialog(parent), state_(state) {
  setObjectName(QStringLiteral("TFOptionen"));
  setWindowTitle(QStringLiteral("Einstellungen"));
  SetWindowHelpTopic(state_, this, help::kOptions);

  PC1 = Named(new QTabWidget(this), QStringLiteral("PC1"));
  // Without scroll buttons the tab bar shows every tab at once.
  PC1->setUsesScrollButtons(false);
  BuildStartPage();
  BuildRunPage();
  BuildSlipPage();
  BuildPrintPage();
  BuildSystemsPage();
  BuildButtons();
  // Tracking is connected after all controls exist and before loading; ShowRecord's loading_ flag
  // and the clear at the end of LoadOptions keep the load itself from counting as a change.
  ConnectChangeTracking();

  LoadOptions();
}

void TFOptionen::BuildStartPage() {
  Tab1 = Named(new QWidget, QStringLiteral("Tab1"));
  PC1->addTab(Tab1, QStringLiteral("Mit Programmstart..."));
  auto* page = new QVBoxLayout(Tab1);

  auto* fileGroup = new QGroupBox(QStringLiteral("Spielschein-Datei öffnen"), Tab1);
  auto* fileRow = new QHBoxLayout(fileGroup);
  EFile = Named(new QLineEdit(fileGroup), QStringLiteral("EFile"));
  // No length limit here: a cut path would name another file; saving refuses what does not fit.
  BOeffnen = Named(new QPushButton(QStringLiteral("Jetzt öffnen"), fileGroup), QStringLiteral("BOeffnen"));
  BLoeschen = Named(new QPushButton(QStringLiteral("Löschen"), fileGroup), QStringLiteral("BLoeschen"));
  fileRow->addWidget(EFile, 1);
  fileRow->addWidget(BOeffnen);
  fileRow->addWidget(BLoeschen);
  page->addWidget(fileGroup);

  cbAktuell1 = NewCheck(QStringLiteral("cbAktuell1"), QStringLiteral("Aktuelle Nachrichten laden"), Tab1);
  page->addWidget(cbAktuell1);

  auto* checkGroup = new QGroupBox(QStringLiteral("Nach neuen Lottozahlen suchen"), Tab1);
  auto* checkRow = new QVBoxLayout(checkGroup);
  cbAktuellMi = NewCheck(QStringLiteral("cbAktuellMi"), QStringLiteral("Mittwoch"), checkGroup);
  cbAktuellSa = NewCheck(QStringLiteral("cbAktuellSa"), QStringLiteral("Samstag"), checkGroup);
  checkRow->addWidget(cbAktuellMi);
  checkRow->addWidget(cbAktuellSa);
  page->addWidget(checkGroup);
  page->addStretch();
}

void TFOptionen::BuildRunPage() {
  Tab2 = Named(new QWidget, QStringLiteral("Tab2"));
  PC1->addTab(Tab2, QStringLiteral("Im Programmablauf..."));
  auto* page = new QVBoxLayout(Tab2);

  auto* syncGroup = new QGroupBox(QStringLiteral("Synchronisieren"), Tab2);
  auto* sync = new QVBoxLayout(syncGroup);
  cbSyn1 = NewCheck(QStringLiteral("cbSyn1"), QStringLiteral("Ausgewählter Veranstaltungstag (Mi. oder Sa.)"),
                    syncGroup);
  cbSyn2 = NewCheck(QStringLiteral("cbSyn2"), QStringLiteral("Konkrete Ausspielung (Datum)"), syncGroup);
  sync->addWidget(cbSyn1);
  sync->addWidget(cbSyn2);
  page->addWidget(syncGroup);

  auto* readGroup = new QGroupBox(QStringLiteral("Beim Einlesen einer Spielschein-Datei"), Tab2);
  auto* read = new QVBoxLayout(readGroup);
  cbAnaStart1 = NewCheck(QStringLiteral("cbAnaStart1"), QStringLiteral("Analyse für getroffene"), readGroup);
  cbAnaStart2 = NewCheck(QStringLiteral("cbAnaStart2"), QStringLiteral("Komplette Trefferanalyse"), readGroup);
  read->addWidget(cbAnaStart1);
  read->addWidget(cbAnaStart2);
  page->addWidget(readGroup);

  auto* detailGroup = new QGroupBox(QStringLiteral("Details bei mehreren Ausspielungen"), Tab2);
  auto* detail = new QVBoxLayout(detailGroup);
  cbDetailMi = NewCheck(QStringLiteral("cbDetailMi"), QStringLiteral("Mittwoch"), detailGroup);
  cbDetailSa = NewCheck(QStringLiteral("cbDetailSa"), QStringLiteral("Samstag"), detailGroup);
  detail->addWidget(cbDetailMi);
  detail->addWidget(cbDetailSa);
  page->addWidget(detailGroup);

  cbSofort = NewCheck(QStringLiteral("cbSofort"), QStringLiteral("Sofort-Auswertung nach jeder Zahl"), Tab2);
  page->addWidget(cbSofort);
  page->addStretch();
}

void TFOptionen::BuildSlipPage() {
  Tab3 = Named(new QWidget, QStringLiteral("Tab3"));
  PC1->addTab(Tab3, QStringLiteral("Spielschein-Einstellungen"));
  auto* page = new QHBoxLayout(Tab3);

  auto* left = new QVBoxLayout;
  rg1 = new OptionsRadioGroup(QStringLiteral("Normalschein-Felder"), QStringLiteral("rg1"), Tab3);
  // The item index is the position in NormalBoxCounts, and that position is what the record
  // stores.
  for (int count : kw::NormalBoxCounts()) rg1->AddItem(QString::number(count));
  rg2 = new OptionsRadioGroup(QStringLiteral("Systemschein-Felder"), QStringLiteral("rg2"), Tab3);
  for (int count : kw::SystemBoxCounts()) rg2->AddItem(QString::number(count));
  left->addWidget(rg1);
  left->addWidget(rg2);
  left->addStretch();
  page->addLayout(left);

  RG3 = new OptionsRadioGroup(QStringLiteral("Farbschema"), QStringLiteral("RG3"), Tab3);
  // Schemes are numbered from 1, so item index = scheme - 1, the same mapping that schemeInEffect
  // = index + 1 undoes below.
  for (int scheme = 1; scheme <= kw::kColourSchemeCount; ++scheme) {
    // The item has no text; its preview icon alone identifies the scheme.
    QAbstractButton* item = RG3->AddItem(QString());
    item->setIcon(SchemeSwatch(scheme));
    item->setIconSize(kSchemeSwatchSize);
  }
  page->addWidget(RG3, 0, Qt::AlignTop);

  auto* right = new QVBoxLayout;
  auto* dayGroup = new QGroupBox(QStringLiteral("Veranstaltungstag"), Tab3);
  auto* days = new QVBoxLayout(dayGroup);
  cbMi = NewCheck(QStringLiteral("cbMi"), QStringLiteral("Mittwoch"), dayGroup);
  cbSa = NewCheck(QStringLiteral("cbSa"), QStringLiteral("Samstag"), dayGroup);
  days->addWidget(cbMi);
  days->addWidget(cbSa);
  right->addWidget(dayGroup);

  right->addWidget(new QLabel(QStringLiteral("Laufzeit"), Tab3));
  ComboLZ = Named(new QComboBox(Tab3), QStringLiteral("ComboLZ"));
  ComboLZ->addItems(ToQStringList(kw::RunTimeTexts()));
  right->addWidget(ComboLZ);

  cb77 = NewCheck(QStringLiteral("cb77"), QStringLiteral("SPIEL 77"), Tab3);
  cb6 = NewCheck(QStringLiteral("cb6"), QStringLiteral("SUPER 6"), Tab3);
  cbSpirale = NewCheck(QStringLiteral("cbSpirale"), QStringLiteral("Glücksspirale"), Tab3);
  right->addWidget(cb77);
  right->addWidget(cb6);
  right->addWidget(cbSpirale);
  right->addStretch();
  page->addLayout(right);
}

void TFOptionen::BuildPrintPage() {
  Tab4 = Named(new QWidget, QStringLiteral("Tab4"));
  PC1->addTab(Tab4, QStringLiteral("Spielschein-Druck"));
  auto* page = new QVBoxLayout(Tab4);
  auto* form = new QFormLayout;
  page->addLayout(form);
  page->addStretch();

  ComboBL = Named(new QComboBox(Tab4), QStringLiteral("ComboBL"));
  // The print page and the systems page use the same state list, so both lists share indexes.
  ComboBL->addItems(ToQStringList(kw::FederalStateList()));
  form->addRow(QStringLiteral("Bundesland"), ComboBL);

  auto makeSpin = [this](const QString& name) {
    auto* spin = Named(new QSpinBox(Tab4), name);
    // The range is symmetric around 0 and counted in tenths of a millimetre, as the suffix shows.
    spin->setRange(-kw::kPrintCorrectionLimit, kw::kPrintCorrectionLimit);
    spin->setSuffix(QStringLiteral(" × 0,1 mm"));
    return spin;
  };
  SpH = makeSpin(QStringLiteral("SpH"));
  spV = makeSpin(QStringLiteral("spV"));
  form->addRow(QStringLiteral("Horizontale Korrektur"), SpH);
  form->addRow(QStringLiteral("Vertikale Korrektur"), spV);
}

void TFOptionen::BuildSystemsPage() {
  Tab5 = Named(new QWidget, QStringLiteral("Tab5"));
  PC1->addTab(Tab5, QStringLiteral("Spielschein-Systeme"));

  // The lists sit where the slip prints its offers, so this page is laid out by hand.
  auto* stateLabel = new QLabel(QStringLiteral("Bundesland"), Tab5);
  stateLabel->setGeometry(kOfferListLeftX, 14, 90, kOfferLabelHeight);
  ComboBL2 = Named(new QComboBox(Tab5), QStringLiteral("ComboBL2"));
  // The combo is 185 + 155 - 100 = 240 px wide from x 100, so it ends at 340, the right edge of
  // the right list column.
  ComboBL2->setGeometry(100, 10, kOfferListRightX + kOfferListWidth - 100, 22);
  ComboBL2->addItems(ToQStringList(kw::FederalStateList()));

  auto* vew = new QLabel(QStringLiteral("VEW-Systeme"), Tab5);
  vew->setGeometry(kOfferListLeftX, 46, kOfferListWidth, kOfferLabelHeight);
  auto* voll = new QLabel(QStringLiteral("Voll-Systeme"), Tab5);
  voll->setGeometry(kOfferListRightX, 46, kOfferListWidth, kOfferLabelHeight);

  const QFont listFont(QStringLiteral("Arial"), 8);
  for (int i = 0; i < kw::kOfferCount; ++i) {
    // The first kOffersPerRow lists go into the left column with the reduced systems and the rest
    // into the right column with the full systems; the second list of a column sits at y 90 + 38 =
    // 128, with its label 16 px above at 112.
    const bool leftColumn = i < kw::kOffersPerRow;
    const int x = leftColumn ? kOfferListLeftX : kOfferListRightX;
    const int y = kOfferListTop + (i % kw::kOffersPerRow) * kOfferListStep;
    auto* label = new QLabel(QStringLiteral("Feld %1:").arg(i + 1), Tab5);
    label->setGeometry(x, y - kOfferLabelHeight, kOfferListWidth, kOfferLabelHeight);
    auto* list = Named(new QComboBox(Tab5), QStringLiteral("ComboBox%1").arg(i + 1));
    list->setFont(listFont);
    list->setGeometry(x, y, kOfferListWidth, 22);
    list->addItems(ToQStringList(leftColumn ? kw::ReducedSystemList() : kw::FullSystemList()));
    // The popup list is at least as wide as the combo's minimum size hint.
    list->view()->setMinimumWidth(list->minimumSizeHint().width());
    label->setBuddy(list);
    // offerLists[i] is the list for field i + 1.
    offerLists[i] = list;
  }
  // The lists are placed by hand outside any layout, so the page needs a minimum size to keep them
  // all visible.
  Tab5->setMinimumSize(kOfferListRightX + kOfferListWidth + 10,
                       kOfferListTop + kw::kOffersPerRow * kOfferListStep);
}

void TFOptionen::BuildButtons() {
  auto* toolBar = new QToolBar(this);
  BSpeichern = Named(new QToolButton(toolBar), QStringLiteral("BSpeichern"));
  BSpeichern->setText(QStringLiteral("&Speichern"));
  toolBar->addWidget(BSpeichern);

  BSpeichern2 = Named(new QPushButton(QStringLiteral("&Speichern"), this), QStringLiteral("BSpeichern2"));
  BSchliessen = Named(new QPushButton(QStringLiteral("Sch&ließen"), this), QStringLiteral("BSchliessen"));
  // Without auto-default, Enter in a field presses neither save nor close.
  BSpeichern2->setAutoDefault(false);
  BSchliessen->setAutoDefault(false);

  auto* bottom = new QHBoxLayout;
  bottom->addStretch();
  bottom->addWidget(BSpeichern2);
  bottom->addWidget(BSchliessen);

  auto* layout = new QVBoxLayout(this);
  layout->setMenuBar(toolBar);
  layout->addWidget(PC1);
  layout->addLayout(bottom);

  connect(BSpeichern, &QToolButton::clicked, this, &TFOptionen::Save);
  connect(BSpeichern2, &QPushButton::clicked, this, &TFOptionen::Save);
  // Closing goes through reject and so through done, where the question about unsaved changes is
  // asked.
  connect(BSchliessen, &QPushButton::clicked, this, &TFOptionen::reject);
}

void TFOptionen::ConnectChangeTracking() {
  using R = kw::OptionsRecord;
  // Each box is bound to one bool member of the record; ShowRecord, Save and CheckBoxToggled all
  // walk this list, so a new box needs only an entry here.
  checks_ = {{cbAktuell1, &R::loadNews},      {cbAktuellMi, &R::autoCheckMi}, {cbAktuellSa, &R::autoCheckSa},
             {cbSyn1, &R::syncDay},           {cbSyn2, &R::syncDraw},         {cbAnaStart1, &R::analysisStart1},
             {cbAnaStart2, &R::analysisStart2}, {cbDetailMi, &R::detailMi},   {cbDetailSa, &R::detailSa},
             {cbSofort, &R::sofort},          {cbMi, &R::wednesday},          {cbSa, &R::saturday},
             {cb77, &R::spiel77},             {cb6, &R::super6},              {cbSpirale, &R::gluecksspirale}};
  for (const CheckBinding& binding : checks_)
    connect(binding.box, &QCheckBox::toggled, this, [this, binding] { CheckBoxToggled(binding); });

  connect(EFile, &QLineEdit::textChanged, this, [this] { MarkChanged(EFile); });
  connect(SpH, &QSpinBox::valueChanged, this, [this] { MarkChanged(SpH); });
  connect(spV, &QSpinBox::valueChanged, this, [this] { MarkChanged(spV); });
  connect(rg1, &OptionsRadioGroup::ItemClicked, this, [this] { MarkChanged(rg1); });
  connect(rg2, &OptionsRadioGroup::ItemClicked, this, [this] { MarkChanged(rg2); });
  // The first click stores the scheme in effect before any change, and later clicks keep that
  // value. With scheme 2 in effect, clicking items 4 and then 1 leaves schemeBeforeChange_ at 2
  // and puts scheme 2 back in effect, since index 1 + 1 = 2.
  connect(RG3, &OptionsRadioGroup::ItemClicked, this, [this](int index) {
    MarkChanged(RG3);
    if (schemeBeforeChange_ < 0) schemeBeforeChange_ = state_.schemeInEffect;
    state_.schemeInEffect = index + 1;  // slips built from now on use it, saved or not
  });
  for (QComboBox* combo : {ComboLZ, ComboBL, ComboBL2})
    connect(combo, &QComboBox::currentIndexChanged, this, [this, combo] { MarkChanged(combo); });
  for (QComboBox* list : offerLists)
    connect(list, &QComboBox::currentIndexChanged, this, [this, list] { MarkChanged(list); });

  // One federal state, shown on two pages: both lists follow each other.
  connect(ComboBL, &QComboBox::currentIndexChanged, ComboBL2, &QComboBox::setCurrentIndex);
  // QComboBox emits currentIndexChanged only when the index really changes, so the echo between
  // the two lists stops after one round.
  connect(ComboBL2, &QComboBox::currentIndexChanged, ComboBL, &QComboBox::setCurrentIndex);
  // activated is sent only for the user's own choice, so setting the index from code never emits a
  // state name, and entries that are not states emit nothing.
  connect(ComboBL, &QComboBox::activated, this, [this](int index) {
    if (kw::IsFederalState(index)) emit StateNameChanged(ComboBL->itemText(index));
  });
  connect(ComboBL2, &QComboBox::activated, this, [this](int index) {
    if (!kw::IsFederalState(index)) return;
    // Choosing a state on the systems page loads its standard offers into the lists, which then
    // mark themselves as changed.
    ShowOffers(kw::StandardOffers(index));
    emit StateNameChanged(ComboBL2->itemText(index));
  });
  connect(BOeffnen, &QPushButton::clicked, this, &TFOptionen::OpenNowClicked);
  // Clearing the path field marks it changed through textChanged.
  connect(BLoeschen, &QPushButton::clicked, EFile, &QLineEdit::clear);
}

void TFOptionen::LoadOptions() {
  const std::filesystem::path file = state_.DataFile(kw::kOptionsFileName);
  std::error_code ec;
  state_.optionsFileExisted = false;
  // The record is reset to defaults first, so an unreadable file leaves the defaults in use.
  state_.options = kw::OptionsRecord{};
  if (std::filesystem::exists(file, ec)) {
    if (auto record = kw::ReadOptionsFile(file)) {
      state_.options = *record;
      state_.optionsFileExisted = true;
    } else {
      // Left as it is: the user may still want to rescue it; saving replaces it.
      state_.prompter.Warning(Q(kw::UnreadableOptionsMessage(file)));
    }
  } else {
    // A missing options file is created with the defaults.
    const std::string error = kw::WriteOptionsFile(file, state_.options);
    if (!error.empty()) state_.prompter.Error(Q(error));
  }
  // The stamp is recorded in every case, so Save's check compares against the file as it stands
  // now.
  state_.fileStamps.Record(file);
  // The record is repaired before it is shown.
  kw::RepairOptions(state_.options);
  ShowRecord(state_.options);
  // Anything marked while showing is dropped, so a fresh load counts as unchanged.
  changedControls_.clear();
}

void TFOptionen::ShowRecord(const kw::OptionsRecord& r) {
  // While loading_ is set, MarkChanged and CheckBoxToggled ignore the signals that setting the
  // controls sends.
  loading_ = true;
  ComboBL->setCurrentIndex(r.federalState);
  ComboBL2->setCurrentIndex(r.federalState);
  rg1->SetItemIndex(r.normalBoxIndex);
  rg2->SetItemIndex(r.systemBoxIndex);
  // A negative scheme is shown as the first item.
  RG3->SetItemIndex(std::max(0, r.colourScheme));
  ComboLZ->setCurrentIndex(r.runTimeIndex);
  for (const CheckBinding& binding : checks_) binding.box->setChecked(r.*binding.field);
  SpH->setValue(r.printCorrectionH);
  spV->setValue(r.printCorrectionV);
  EFile->setText(Q(r.startTicketFile));
  ShowOffers(r.systemOffers);
  loading_ = false;
}

void TFOptionen::ShowOffers(const kw::SystemOffers& offers) {
  // Each list is set to the index stored for its field.
  for (int i = 0; i < kw::kOfferCount; ++i) offerLists[i]->setCurrentIndex(offers[i]);
}

void TFOptionen::MarkChanged(QObject* control) {
  if (!loading_) changedControls_.insert(control);
}

void TFOptionen::CheckBoxToggled(const CheckBinding& binding) {
  if (loading_) return;
  const bool on = binding.box->isChecked();
  // A box switched back to the value in force no longer counts, the other controls still do.
  if (on != state_.options.*binding.field)
    changedControls_.insert(binding.box);
  else
    changedControls_.remove(binding.box);

  // These take effect at once, saved or not; news loading is reported only when it is switched on.
  if (binding.box == cbSofort) emit SofortChanged(on);
  if (binding.box == cbDetailMi) emit DetailMiChanged(on);
  if (binding.box == cbDetailSa) emit DetailSaChanged(on);
  if (binding.box == cbAktuell1 && on) emit NewsLoadingChanged(true);
}

void TFOptionen::OpenNowClicked() {
  // The dialog starts in the data folder, and a cancelled dialog gives an empty name, which
  // changes nothing.
  const QString name = state_.prompter.OpenFileName(QStringLiteral("Spielschein-Datei"),
                                                    Q(state_.folders.data.string()),
                                                    QStringLiteral("Spielschein-Dateien (*.kgl)"));
  if (name.isEmpty()) return;
  EFile->setText(name);
  emit OpenTicketFileRequested(name);
}

void TFOptionen::OpenStartTicketFile() {
  const std::string& name = state_.options.startTicketFile;
  if (name.empty()) return;
  std::error_code ec;
  // A failing check counts as no such file, so nothing is requested.
  if (std::filesystem::is_regular_file(std::filesystem::path(name), ec)) emit OpenTicketFileRequested(Q(name));
}

bool TFOptionen::Save() {
  // Refused before anything changes: the record would store '?' and the file would never open.
  const std::string path = EFile->text().toStdString();
  // A refused path stops the save before any field of the record is touched and brings the first
  // tab forward.
  if (const std::string problem = kw::StartTicketFileProblem(path); !problem.empty()) {
    PC1->setCurrentWidget(Tab1);
    EFile->setFocus();
    state_.prompter.Error(Q(problem));
    return false;
  }
  kw::OptionsRecord& r = state_.options;
  // ItemIndex is -1 while no item is checked, which is stored as 0.
  r.colourScheme = std::max(0, RG3->ItemIndex());
  r.normalBoxIndex = std::max(0, rg1->ItemIndex());
  r.systemBoxIndex = std::max(0, rg2->ItemIndex());
  r.startTicketFile = path;
  for (const CheckBinding& binding : checks_) r.*binding.field = binding.box->isChecked();

  // The federal state is overwritten only when a real state is chosen; other entries keep the
  // stored one.
  if (kw::IsFederalState(ComboBL->currentIndex())) r.federalState = ComboBL->currentIndex();

  r.printCorrectionH = SpH->value();
  r.printCorrectionV = spV->value();
  r.runTimeIndex = std::max(0, ComboLZ->currentIndex());

  for (int i = 0; i < kw::kOfferCount; ++i) r.systemOffers[i] = std::max(0, offerLists[i]->currentIndex());

  // Saving would undo what another copy saved into the file since we read it.
  const std::filesystem::path optionsFile = state_.DataFile(kw::kOptionsFileName);
  std::string error = state_.fileStamps.CheckUnchanged(optionsFile);
  if (error.empty()) error = kw::WriteOptionsFile(optionsFile, r);
  if (error.empty()) state_.fileStamps.Record(optionsFile);
  // The saved scheme goes into effect even when writing failed, since the record in memory already
  // holds it.
  state_.schemeInEffect = r.colourScheme + 1;
  schemeBeforeChange_ = -1;
  if (error.empty())
    changedControls_.clear();  // otherwise closing asks again, so the user can retry
  else
    state_.prompter.Error(Q(error));

  emit NewsLoadingChanged(r.loadNews);
  emit Saved();
  return true;
}

void TFOptionen::RevertControls() {
  // Declined changes must not ride along with the next save of something else.
  const QSet<QObject*> changed = changedControls_;
  ShowRecord(state_.options);
  changedControls_.clear();
  // This undoes a scheme put in effect by clicking without saving.
  if (schemeBeforeChange_ >= 0) state_.schemeInEffect = schemeBeforeChange_;
  schemeBeforeChange_ = -1;
  // Only the boxes the user changed report their recorded value again, undoing their immediate
  // effect.
  if (changed.contains(cbSofort)) emit SofortChanged(state_.options.sofort);
  if (changed.contains(cbDetailMi)) emit DetailMiChanged(state_.options.detailMi);
  if (changed.contains(cbDetailSa)) emit DetailSaChanged(state_.options.detailSa);
}

QString TFOptionen::StateNameInForce() const { return Q(kw::FederalStateName(state_.options.federalState)); }

void TFOptionen::done(int result) {
  if (Changed()) {
    if (state_.prompter.Confirm(CloseQuestion())) {
      // A refused save returns before QDialog::done, so the dialog stays open.
      if (!Save()) return;  // refused: stays open so the user can correct it
    } else {
      RevertControls();
    }
  }
  // The state in force, which is what the print window will print for.
  emit StateNameChanged(StateNameInForce());
  QDialog::done(result);
}
