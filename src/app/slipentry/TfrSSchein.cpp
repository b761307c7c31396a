/*
 * Editing frame of one slip: a scroll area with either paired normal boxes of 7 x 7 number fields
 * or up to six system boxes with gauges and system check boxes, above a bottom strip for SPIEL 77,
 * SUPER 6, draw days and run time. The frame keeps only its position; Entry() and Slip() look up
 * the center's data on each call, so all slip state lives in the SlipCenter. Clicks cross numbers
 * through kw::CrossNormal or kw::CrossSystem and then repaint from the entry; BGo passes Choices()
 * to the center's Transfer and asks the window to show the table. Fields, gauges and check boxes
 * are found again by object names that encode slip number, box and number.
 */
#include "slipentry/TfrSSchein.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFont>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QStyle>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/AppState.h"
#include "common/Prompter.h"
#include "common/WidgetSupport.h"
#include "settings/SettingsTables.h"
#include "slipentry/ClickSound.h"
#include "syndicate/Syndicates.h"
#include "slipentry/ColourSchemes.h"
#include "slipentry/SlipEntryHost.h"
#include "systems/SlipSystems.h"

namespace {

// Colour numbers passed through kw::ToRgb for normal and system box panels.
constexpr int kNormalBoxPanelColour = 14017279;
constexpr int kSystemBoxPanelColour = 8421504;
// Gauge bar colour used when the gauge reports red.
constexpr int kRed = 255;
// Only this many run time texts go into the combo box.
constexpr int kShownRunTimes = 9;
// Six system box slots: three columns, each with a box at top 5 and one at top 135; each choice
// panel starts 137 pixels right of its box.
const int kSystemBoxLeft[] = {10, 10, 377, 377, 745, 745};
const int kSystemBoxTop[] = {5, 135, 5, 135, 5, 135};
const int kChoiceLeft[] = {147, 147, 514, 514, 881, 881};
// The gauge sits under its box, so the choice panel is box plus gauge high, 120 pixels.
constexpr int kSystemBoxWidth = 136, kSystemBoxHeight = 108, kGaugeHeight = 12;

QColor Colour(kw::TColor c) {
  const kw::Rgb rgb = kw::ToRgb(c);
  return QColor(rgb.r, rgb.g, rgb.b);
}

void Fill(QWidget* w, const QColor& colour) {
  QPalette p = w->palette();
  p.setColor(QPalette::Window, colour);
  w->setPalette(p);
  w->setAutoFillBackground(true);
}

// The style sheet sets both colours and replaces the palette look of the progress bar.
void GaugeColours(QProgressBar* g, const QColor& bar, const QColor& background) {
  g->setStyleSheet(QStringLiteral("QProgressBar{border:none;background:%1;} QProgressBar::chunk{background:%2;}")
                       .arg(background.name(), bar.name()));
}

}  // namespace

// Each button's id is its index in `items`, so ItemIndex gives -1 while none is checked and
// SetItemIndex ignores an index with no button.
RadioGroup::RadioGroup(const QString& title, const QStringList& items, QWidget* parent)
    : QGroupBox(title, parent), group_(new QButtonGroup(this)) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(4, 0, 4, 0);
  for (int i = 0; i < items.size(); ++i) {
    auto* b = new QRadioButton(items[i], this);
    group_->addButton(b, i);
    layout->addWidget(b);
  }
}

int RadioGroup::ItemIndex() const { return group_->checkedId(); }

void RadioGroup::SetItemIndex(int index) {
  if (QAbstractButton* b = group_->button(index)) b->setChecked(true);
}

// Only the left button emits clicked; the press still goes on to QLabel.
void NumberField::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) emit clicked();
  QLabel::mousePressEvent(event);
}

// The slip at `position` must already exist in the center, since its number and kind are read
// here. The bottom strip and scroll area are built before the colours and presets touch their
// widgets, and the boxes last, because their content size depends on Label2's place.
TfrSSchein::TfrSSchein(SlipEntryHost& window, int position, QWidget* parent)
    : QWidget(parent), window_(window), state_(window.State()), position_(position) {
  number_ = Slip().number;
  const int kind = IsNormal() ? 1 : 2;
  setObjectName(QStringLiteral("Schein%1").arg(number_));
  setProperty("tag", number_ * 10 + kind);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  BuildScrollArea();
  BuildBottom();
  layout->addWidget(Box1, 1);
  layout->addWidget(POben);

  const int scheme = state_.schemeInEffect;
  Fill(POben, Colour(kw::SchemeColour(scheme, 3)));
  for (QWidget* w : {PSpiel, PSaMi, PLaufzeit}) Fill(w, Colour(kw::SchemeColour(scheme, 2)));
  Fill(content_, Colour(kw::SchemeColour(scheme, 1)));
  BGo->setProperty("tag", number_ * 10 + kind);
  // BDel's tag holds the box count; BGo's holds slip number and kind like the frame's own tag.
  BDel->setProperty("tag", Boxes());
  PresetChoices();
  if (IsNormal())
    BuildNormalBoxes();
  else
    BuildSystemBoxes();
}

// Each accessor indexes the center's vectors anew on every call, so the frame holds no copy of
// slip data.
kw::TTippE& TfrSSchein::Entry() { return window_.Center().entries[std::size_t(position_)]; }
kw::SlipCenter::Slip& TfrSSchein::Slip() { return window_.Center().slips[std::size_t(position_)]; }
bool TfrSSchein::IsNormal() const { return window_.Center().slips[std::size_t(position_)].isNormal; }
int TfrSSchein::Boxes() const { return window_.Center().slips[std::size_t(position_)].boxes; }

void TfrSSchein::BuildBottom() {
  POben = Named(new QWidget(this), QStringLiteral("POben"));
  POben->setFixedHeight(67);
  auto* row = new QHBoxLayout(POben);
  row->setContentsMargins(4, 2, 4, 2);

  PSpiel = Named(new QWidget(POben), QStringLiteral("PSpiel"));
  auto* spiel = new QHBoxLayout(PSpiel);
  spiel->setContentsMargins(2, 0, 2, 0);
  auto* numberGroup = new QGroupBox(QStringLiteral("Zahl für SPIEL 77 *"), PSpiel);
  auto* numberLayout = new QVBoxLayout(numberGroup);
  numberLayout->setContentsMargins(4, 0, 4, 0);
  E77 = Named(new QLineEdit(numberGroup), QStringLiteral("E77"));
  // The length limit and the digit-only validator together allow up to seven digits.
  E77->setMaxLength(7);
  // Only the slip's digits make sense in this field.
  E77->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,7}")), E77));
  QFont bold = E77->font();
  bold.setBold(true);
  E77->setFont(bold);
  E77->setFixedWidth(80);
  numberLayout->addWidget(E77);
  spiel->addWidget(numberGroup);
  RG1 = Named(new RadioGroup(QStringLiteral("SPIEL 77"), {QStringLiteral("Ja"), QStringLiteral("Nein")}, PSpiel),
              QStringLiteral("RG1"));
  RG2 = Named(new RadioGroup(QStringLiteral("SUPER 6"), {QStringLiteral("Ja"), QStringLiteral("Nein")}, PSpiel),
              QStringLiteral("RG2"));
  // Nein is preset here; PresetChoices then sets both groups from the options.
  RG1->SetItemIndex(1);
  RG2->SetItemIndex(1);
  spiel->addWidget(RG1);
  spiel->addWidget(RG2);
  auto* note = new QLabel(QStringLiteral("* gilt auch für SUPER 6  und SUPER-Zahl"), PSpiel);
  note->setWordWrap(true);
  note->setFixedWidth(110);
  QFont small = note->font();
  small.setPointSize(7);
  note->setFont(small);
  spiel->addWidget(note);
  row->addWidget(PSpiel);

  auto* buttons = new QWidget(POben);
  auto* buttonRow = new QHBoxLayout(buttons);
  buttonRow->setContentsMargins(2, 0, 2, 0);
  BDel = Named(new QToolButton(buttons), QStringLiteral("BDel"));
  BDel->setText(QStringLiteral("✗"));
  BDel->setToolTip(QStringLiteral("Spielschein löschen"));
  BGo = Named(new QToolButton(buttons), QStringLiteral("BGo"));
  BGo->setText(QStringLiteral("➜"));
  BGo->setToolTip(QStringLiteral("Spielschein prüfen und in die Tabelle übertragen"));
  BSave = Named(new QToolButton(buttons), QStringLiteral("BSave"));
  BSave->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
  BSave->setToolTip(QStringLiteral("Spielscheine speichern"));
  for (QToolButton* b : {BDel, BGo, BSave}) {
    b->setFixedSize(36, 36);
    buttonRow->addWidget(b);
  }
  row->addWidget(buttons);
  connect(BDel, &QToolButton::clicked, this, &TfrSSchein::BDelClick);
  connect(BGo, &QToolButton::clicked, this, &TfrSSchein::BGoClick);
  connect(BSave, &QToolButton::clicked, this, [this] { window_.SaveSlips(); });

  PSaMi = Named(new QWidget(POben), QStringLiteral("PSaMi"));
  auto* saMi = new QHBoxLayout(PSaMi);
  saMi->setContentsMargins(2, 0, 2, 0);
  auto* days = new QGroupBox(QStringLiteral("LOTTO am..."), PSaMi);
  auto* dayLayout = new QHBoxLayout(days);
  dayLayout->setContentsMargins(4, 0, 4, 0);
  cb1 = Named(new QCheckBox(QStringLiteral("Samstag"), days), QStringLiteral("cb1"));
  cb2 = Named(new QCheckBox(QStringLiteral("Mittwoch"), days), QStringLiteral("cb2"));
  dayLayout->addWidget(cb1);
  dayLayout->addWidget(cb2);
  saMi->addWidget(days);
  row->addWidget(PSaMi);

  PLaufzeit = Named(new QWidget(POben), QStringLiteral("PLaufzeit"));
  auto* lz = new QHBoxLayout(PLaufzeit);
  lz->setContentsMargins(2, 0, 2, 0);
  auto* runTime = new QGroupBox(QStringLiteral("Laufzeit"), PLaufzeit);
  auto* runLayout = new QHBoxLayout(runTime);
  runLayout->setContentsMargins(4, 0, 4, 0);
  ComboLZ = Named(new QComboBox(runTime), QStringLiteral("ComboLZ"));
  ComboLZ->setPlaceholderText(QStringLiteral("bitte wählen..."));
  ComboLZ->setMaxVisibleItems(12);
  runLayout->addWidget(ComboLZ);
  lz->addWidget(runTime);
  row->addWidget(PLaufzeit);
  row->addStretch();
}

// The content widget is not resized by the scroll area; Build*Boxes sets its size. The hints and
// the help button start hidden and are shown by the box builder of the slip's kind.
void TfrSSchein::BuildScrollArea() {
  Box1 = Named(new QScrollArea(this), QStringLiteral("Box1"));
  Box1->setWidgetResizable(false);
  content_ = new QWidget;
  content_->setObjectName(QStringLiteral("Box1Inhalt"));

  LHinweis = Named(new QLabel(QStringLiteral("Klicken Sie für die Auswahl der Zahlen auf die Kästchen oder wählen Sie "
                                             "die Eingabehilfe."),
                              content_),
                   QStringLiteral("LHinweis"));
  LHinweis->hide();
  LHinweis2 = Named(new QLabel(QStringLiteral("Für die Auswahl der Zahlen klicken Sie auf die Kästchen."), content_),
                    QStringLiteral("LHinweis2"));
  LHinweis2->hide();
  BHilfe = Named(new QToolButton(content_), QStringLiteral("BHilfe"));
  BHilfe->setText(QStringLiteral("Eingabehilfe"));
  BHilfe->hide();
  connect(BHilfe, &QToolButton::clicked, this, &TfrSSchein::BHilfeClick);

  Label2 = Named(new QLabel(QStringLiteral("Für das Speichern eines Scheins oder mehrerer müssen die Tippzahlen erst "
                                           "über den Pfeil-Button in die Tabelle übertragen werden. Danach ist der "
                                           "Disketten-Button zu drücken."),
                            content_),
                 QStringLiteral("Label2"));
  Label2->setWordWrap(true);
  QFont bold = Label2->font();
  bold.setBold(true);
  Label2->setFont(bold);
  Label2->setStyleSheet(QStringLiteral("color: red;"));
  // As high as its lines need in this font.
  Label2->setGeometry(12, 268, 560, Label2->heightForWidth(560));
  Label3 = Named(new QLabel(QStringLiteral("Tippgemeinschaft"), content_), QStringLiteral("Label3"));
  Label3->setGeometry(600, 268, 150, 16);
  ETG = Named(new QLineEdit(content_), QStringLiteral("ETG"));
  ETG->setGeometry(600, 284, 150, 22);
  // The syndicate is chosen when the tickets are saved; here the table can be kept.
  ETG->setReadOnly(true);
  BTG = Named(new QPushButton(QStringLiteral("..."), content_), QStringLiteral("BTG"));
  BTG->setToolTip(QStringLiteral("Tippgemeinschaften anlegen und bearbeiten"));
  BTG->setGeometry(754, 284, 28, 22);
  connect(BTG, &QPushButton::clicked, this, [this] { OpenSyndicateWindow(state_, window()); });

  // One hidden row with a cell per system offer, filled by BuildSystemBoxes.
  gSysPuf = Named(new QTableWidget(1, kw::kSystemOfferCount, content_), QStringLiteral("gSysPuf"));
  gSysPuf->hide();
  Box1->setWidget(content_);
}

void TfrSSchein::PresetChoices() {
  const kw::OptionsRecord& o = state_.options;
  ComboLZ->clear();
  const auto& runTimes = kw::RunTimeTexts();
  for (int i = 0; i < kShownRunTimes && i < int(runTimes.size()); ++i) ComboLZ->addItem(Q(runTimes[std::size_t(i)]));
  // The option's own entry; an index beyond the shown entries leaves the prompt.
  ComboLZ->setCurrentIndex(o.runTimeIndex >= 0 && o.runTimeIndex < kShownRunTimes ? o.runTimeIndex : -1);
  RG1->SetItemIndex(o.spiel77 ? 0 : 1);
  RG2->SetItemIndex(o.super6 ? 0 : 1);
  cb1->setChecked(o.saturday);
  cb2->setChecked(o.wednesday);
}

// Boxes stand in columns of two: box j+2i, so column 0 holds boxes 1 and 2. With b = 6 columns
// fields are 16 wide, else 19; one column takes 7*w+15 pixels, e.g. 148 for w = 19. A field's tag
// is number*10000+box*100+n, e.g. slip 3, box 4, number 17 gives 30417, which LLNClick decodes
// back.
void TfrSSchein::BuildNormalBoxes() {
  const int boxes = Boxes();
  const int b = boxes / 2;
  const int w = b == 6 ? 16 : 19;
  // The help button sits in the gap between the two box rows, which end at 120 and start at 150.
  BHilfe->move(12, 123);
  BHilfe->show();
  LHinweis->move(12 + BHilfe->sizeHint().width() + 8, 121);
  LHinweis->adjustSize();
  LHinweis->show();
  const QColor uncrossed = Colour(kw::SchemeColour(state_.schemeInEffect, 2));
  QFont plain = font();
  plain.setPointSize(8);
  for (int i = 0; i < b; ++i) {
    for (int j = 1; j <= 2; ++j) {
      const int box = j + 2 * i;
      auto* panel = Named(new QWidget(content_), QStringLiteral("P%1").arg(number_ * 10000 + box));
      Fill(panel, Colour(kNormalBoxPanelColour));
      panel->setGeometry(i * (7 * w + 15) + 10, 145 * j - 140, b == 6 ? 122 : 143, 115);
      for (int r = 1; r <= 7; ++r) {
        for (int c = 1; c <= 7; ++c) {
          const int n = 7 * (r - 1) + c;
          const int tag = number_ * 10000 + box * 100 + n;
          auto* field = Named(new NumberField(QString::number(n), panel), QStringLiteral("l%1").arg(tag));
          field->setProperty("tag", tag);
          field->setAlignment(Qt::AlignCenter);
          field->setFont(plain);
          field->setGeometry((w + 1) * (c - 1) + 2, 16 * r - 14, w, 15);
          Fill(field, uncrossed);
          connect(field, &NumberField::clicked, this, &TfrSSchein::LLNClick);
        }
      }
    }
  }
  // At least 760 wide; six columns of 16-pixel fields give 6*127+20 = 782.
  content_->resize(std::max(b * (7 * w + 15) + 20, 760), std::max(310, Label2->geometry().bottom() + 4));
}

// Fields here use number*1000+box*100+n as tag, e.g. slip 3, box 2, number 40 gives 3240; gauges
// and choice panels use number*1000+box*100 in their names, check boxes "cbSys<box><position>" and
// a tag ending in the system number.
void TfrSSchein::BuildSystemBoxes() {
  const int boxes = Boxes();
  LHinweis2->move(12, 267);
  LHinweis2->adjustSize();
  LHinweis2->show();
  Label2->move(12, 285);
  const int scheme = state_.schemeInEffect;
  const QColor uncrossed = Colour(kw::SchemeColour(scheme, 2));
  const QColor crossed = Colour(kw::SchemeColour(scheme, 4));
  QFont small(QStringLiteral("Arial"));
  small.setPointSize(7);
  QFont heading = font();
  heading.setPointSize(8);
  heading.setBold(true);
  QFont plain = font();
  plain.setPointSize(8);
  const auto offers = kw::OfferedSystems(Slip().offers);
  for (int p = 0; p < kw::kSystemOfferCount; ++p) {
    // The hidden offer grid holds what the check boxes were built from, empty after a row's end.
    const int v = Slip().offers[std::size_t(p)];
    // An offer cell is filled when it holds a value, is first in its row, or follows a filled one;
    // the first-in-row test comes first so p-1 is never read at p = 0.
    const bool shown = v != 0 || (p % kw::kOffersPerRow == 0) ||
                       Slip().offers[std::size_t(p - 1)] != 0;
    if (shown) gSysPuf->setItem(0, p, new QTableWidgetItem(QString::number(v)));
  }
  for (int box = 1; box <= boxes; ++box) {
    const int left = kSystemBoxLeft[box - 1], top = kSystemBoxTop[box - 1];
    auto* panel = Named(new QWidget(content_), QStringLiteral("PS%1").arg(number_ * 1000 + box * 100));
    Fill(panel, Colour(kSystemBoxPanelColour));
    panel->setGeometry(left, top, kSystemBoxWidth, kSystemBoxHeight);
    for (int r = 1; r <= 7; ++r) {
      for (int c = 1; c <= 7; ++c) {
        const int n = 7 * (r - 1) + c;
        const int tag = number_ * 1000 + box * 100 + n;
        auto* field = Named(new NumberField(QString::number(n), panel), QStringLiteral("l%1").arg(tag));
        field->setProperty("tag", tag);
        field->setAlignment(Qt::AlignCenter);
        field->setFont(plain);
        field->setGeometry(19 * c - 17, 15 * r - 13, 18, 14);
        Fill(field, uncrossed);
        connect(field, &NumberField::clicked, this, &TfrSSchein::LLClick);
      }
    }
    auto* gauge = Named(new QProgressBar(content_), QStringLiteral("gau%1").arg(number_ * 1000 + box * 100));
    gauge->setTextVisible(false);
    gauge->setRange(0, kw::kNoSystemGauge);
    gauge->setValue(0);
    gauge->setGeometry(left, top + kSystemBoxHeight, kSystemBoxWidth, kGaugeHeight);
    GaugeColours(gauge, crossed, uncrossed);

    auto* choice = Named(new QWidget(content_), QStringLiteral("PW%1").arg(number_ * 1000 + box * 100));
    choice->setGeometry(kChoiceLeft[box - 1], top, 226, kSystemBoxHeight + kGaugeHeight);
    Fill(choice, uncrossed);
    for (const auto& [text, y] : {std::pair{QStringLiteral("VEW-Systeme"), 5}, {QStringLiteral("Voll-Systeme"), 60}}) {
      auto* h = new QLabel(text, choice);
      h->setFont(heading);
      h->setStyleSheet(QStringLiteral("color:%1;").arg(crossed.name()));
      h->move(5, y);
    }
    for (const kw::SystemOffer& o : offers) {
      auto* cb = Named(new QCheckBox(choice), QStringLiteral("cbSys%1%2").arg(box).arg(o.position));
      cb->setProperty("tag", number_ * 1000 + box * 100 + o.system);
      cb->setFont(small);
      // Check boxes stand in rows 54 pixels apart, row 1 at top 32 and row 2 at 86, columns 24
      // apart starting at 5; the system's r value sits above and its z value below each box.
      const int cbTop = 54 * o.row - 22, cbLeft = 24 * o.column - 19;
      cb->setGeometry(cbLeft, cbTop, 20, 14);
      connect(cb, &QCheckBox::toggled, this, &TfrSSchein::cbSysClick);
      const auto& system = kw::ScheinSysteme()[std::size_t(o.system)];
      for (const auto& [value, y] : {std::pair{system.r, cbTop - 12}, {system.z, cbTop + 15}}) {
        auto* l = new QLabel(QString::number(value), choice);
        l->setFont(small);
        l->setAlignment(Qt::AlignCenter);
        l->setGeometry(cbLeft, y, 20, 14);
      }
    }
  }
  // Sized to end just past the last choice panel, e.g. 881+236 = 1117 for six boxes.
  content_->resize(std::max(kChoiceLeft[boxes - 1] + 236, 760), std::max(322, Label2->geometry().bottom() + 4));
}

// The caption comes from the tab text through the window.
kw::SlipChoices TfrSSchein::Choices() const {
  kw::SlipChoices c;
  c.caption = window_.CaptionOf(this).toStdString();
  c.spiel77 = E77->text().toStdString();
  c.rg1 = RG1->ItemIndex();
  c.rg2 = RG2->ItemIndex();
  c.saturday = cb1->isChecked();
  c.wednesday = cb2->isChecked();
  c.syndicate = ETG->text().toStdString();
  return c;
}

// The draw days are set only when the ticket gave them, so otherwise the option presets stay; the
// SPIEL 77 text is cut to the field's seven characters.
void TfrSSchein::SetChoices(const kw::SlipChoices& c, bool daysGiven) {
  E77->setText(Q(c.spiel77).left(7));
  RG1->SetItemIndex(c.rg1);
  RG2->SetItemIndex(c.rg2);
  ETG->setText(Q(c.syndicate));
  if (daysGiven) {
    cb1->setChecked(c.saturday);
    cb2->setChecked(c.wednesday);
  }
}

// The two id schemes match the tags given by BuildNormalBoxes and BuildSystemBoxes.
NumberField* TfrSSchein::Field(int box, int number) const {
  const int id = IsNormal() ? number_ * 10000 + box * 100 + number : number_ * 1000 + box * 100 + number;
  return findChild<NumberField*>(QStringLiteral("l%1").arg(id));
}

QProgressBar* TfrSSchein::Gauge(int box) const {
  return findChild<QProgressBar*>(QStringLiteral("gau%1").arg(number_ * 1000 + box * 100));
}

QCheckBox* TfrSSchein::SystemCheckBox(int box, int position) const {
  return findChild<QCheckBox*>(QStringLiteral("cbSys%1%2").arg(box).arg(position));
}

void TfrSSchein::PaintBox(int box) {
  const int scheme = state_.schemeInEffect;
  const kw::NumberSet set = Entry().gewaehlt[std::size_t(box)];
  for (int n = 1; n <= 49; ++n)
    if (NumberField* f = Field(box, n)) Fill(f, Colour(kw::SchemeColour(scheme, kw::Contains(set, n) ? 4 : 2)));
}

// A slip without gauges returns early; the value is clamped to the gauge's maximum, and the bar
// turns red when the gauge reports red.
void TfrSSchein::PaintGauge(int box) {
  QProgressBar* g = Gauge(box);
  if (!g) return;
  const kw::SystemGauge& s = Slip().gauges[std::size_t(box)];
  g->setRange(0, s.maximum);
  g->setValue(std::min(s.progress, s.maximum));
  g->setProperty("red", s.red);
  const int scheme = state_.schemeInEffect;
  GaugeColours(g, s.red ? Colour(kRed) : Colour(kw::SchemeColour(scheme, 4)), Colour(kw::SchemeColour(scheme, 2)));
}

// applying_ keeps cbSysClick from acting while check boxes are set here; otherwise each setChecked
// would run ChooseSystem again. A check box is checked only for the box's chosen system, none when
// SysWahl is 0.
void TfrSSchein::ShowState() {
  applying_ = true;
  for (int box = 1; box <= Boxes(); ++box) {
    PaintBox(box);
    if (IsNormal()) continue;
    const int system = Entry().SysWahl[std::size_t(box)];
    for (const kw::SystemOffer& o : kw::OfferedSystems(Slip().offers))
      if (QCheckBox* cb = SystemCheckBox(box, o.position)) cb->setChecked(o.system == system && system != 0);
    PaintGauge(box);
  }
  applying_ = false;
}

// Tag decoding follows BuildNormalBoxes, e.g. 30417 gives box 4 and number 17; processEvents shows
// the new colour at once.
void TfrSSchein::LLNClick() {
  const int tag = sender() ? sender()->property("tag").toInt() : 0;
  const int box = (tag % 10000) / 100, n = tag % 100;
  const kw::CrossResult r = kw::CrossNormal(Entry(), box, n);
  if (r == kw::CrossResult::Unchanged) return;
  PaintBox(box);
  QCoreApplication::processEvents();
}

// The box is checked against Boxes() before the center is touched; with no system chosen a message
// is shown and nothing is painted, and the click plays only for a new cross.
void TfrSSchein::LLClick() {
  const int tag = sender() ? sender()->property("tag").toInt() : 0;
  const int box = (tag % 1000) / 100, n = tag % 100;
  if (box < 1 || box > Boxes()) return;
  const kw::CrossResult r = kw::CrossSystem(Entry(), Slip().gauges[std::size_t(box)], box, n);
  if (r == kw::CrossResult::NeedsSystem) {
    state_.prompter.Information(QString::fromUtf8(kw::kChooseSystemFirstMessage));
    return;
  }
  if (r == kw::CrossResult::Crossed) window_.Sound()->Play();
  PaintBox(box);
  PaintGauge(box);
  QCoreApplication::processEvents();
}

// Example: tag 3207 gives box 2 and system 7.
void TfrSSchein::cbSysClick(bool checked) {
  if (applying_) return;
  auto* cb = qobject_cast<QCheckBox*>(sender());
  if (!cb) return;
  const int tag = cb->property("tag").toInt();
  const int box = (tag % 1000) / 100, system = tag % 100;
  if (box < 1 || box > Boxes()) return;
  if (checked) {
    // One system per box: the others of the panel are unchecked first, their handlers run first.
    for (QCheckBox* other : cb->parentWidget()->findChildren<QCheckBox*>())
      if (other != cb && other->isChecked()) other->setChecked(false);
  }
  kw::ChooseSystem(Entry(), Slip().gauges[std::size_t(box)], box, system, checked);
  PaintGauge(box);
}

// Asks only when the slip holds numbers; after clearing, ShowState repaints every box and gauge.
void TfrSSchein::BDelClick() {
  if (window_.Center().HoldsNumbers(position_) &&
      !state_.prompter.Confirm(QString::fromUtf8(kw::kClearSlipQuestion)))
    return;
  window_.Center().ClearSlip(position_);
  ShowState();
}

// An empty refusal means the transfer was taken; otherwise the text is shown and the tables stay
// as they were.
void TfrSSchein::BGoClick() {
  const std::string refusal = window_.Center().Transfer(position_, Choices());
  if (!refusal.empty()) {
    state_.prompter.Error(Q(refusal));
    return;
  }
  window_.ShowTables(this);
}

// Only normal slips open the keypad.
void TfrSSchein::BHilfeClick() {
  if (IsNormal()) window_.OpenInputHelp(this);
}
