/*
 * Keypad window that crosses numbers into one box of a normal slip at a time and moves on by
 * itself through boxes and slips. The constructor builds a 7 x 7 grid of number keys and four tool
 * buttons, then starts at the box kw::HelpStartBox picks and calls EnterFrame. nav_ holds the
 * current box and the step counters; the kw::Help* functions decide each move, while the host
 * window supplies slip data, tabs and new slips. frame_ is a QPointer, so it turns null when its
 * tab is closed, and every slot then returns early. Each change to the entry is followed by
 * frame_->PaintBox and PaintKeys, so the slip and the keypad show the same crosses.
 */
#include "slipentry/TFEHilfe.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QThread>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/AppState.h"
#include "common/WidgetSupport.h"
#include "slipentry/ClickSound.h"
#include "slipentry/ColourSchemes.h"
#include "slipentry/SlipEntryHost.h"
#include "slipentry/TfrSSchein.h"

namespace {

// LurClick blocks the GUI thread for this long after a box is filled.
constexpr int kPauseAfterBoxMs = 100;

// setAutoFillBackground is needed too; without it a plain widget or label does not paint the
// Window colour of its palette.
void Fill(QWidget* w, kw::TColor c) {
  const kw::Rgb rgb = kw::ToRgb(c);
  QPalette p = w->palette();
  p.setColor(QPalette::Window, QColor(rgb.r, rgb.g, rgb.b));
  w->setPalette(p);
  w->setAutoFillBackground(true);
}

QLabel* Text(const QString& text, QWidget* parent, bool bold = false) {
  auto* l = new QLabel(text, parent);
  l->setWordWrap(true);
  if (bold) {
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
  }
  return l;
}

}  // namespace

// WA_DeleteOnClose frees the window on close, so a QPointer held elsewhere turns null;
// ApplicationModal blocks the slip window while the keypad is open.
TFEHilfe::TFEHilfe(SlipEntryHost& window, QWidget* owner, TfrSSchein* frame) : QWidget(owner, Qt::Window), window_(window) {
  setObjectName(QStringLiteral("FEHilfe"));
  setWindowTitle(QStringLiteral("Eingabehilfe"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowModality(Qt::ApplicationModal);

  auto* outer = new QHBoxLayout(this);
  PLinks = Named(new QWidget(this), QStringLiteral("PLinks"));
  // The fixed width keeps the word-wrapped help texts in a narrow column.
  PLinks->setFixedWidth(185);
  auto* left = new QVBoxLayout(PLinks);
  left->addWidget(Text(QStringLiteral("Hier können Sie fortlaufend Zahlen wählen. Es wird automatisch zum nächsten "
                                      "Spielfeld gewechselt und ein neuer Spielschein aufgerufen."),
                       PLinks));
  left->addWidget(Text(QStringLiteral("Bearbeite Spielfeld"), PLinks));
  LKastenaktuell = Named(Text(QString(), PLinks, true), QStringLiteral("LKastenaktuell"));
  left->addWidget(LKastenaktuell);
  left->addWidget(Text(QStringLiteral("auf Spielschein"), PLinks));
  LHilfeschein = Named(Text(QString(), PLinks, true), QStringLiteral("LHilfeschein"));
  left->addWidget(LHilfeschein);
  left->addWidget(Text(QStringLiteral("Mit dem roten Pfeil kann zum vorhergehenden, mit dem grünen zum nächsten "
                                      "Spielfeld bzw. Spielschein navigiert werden, soweit vorhanden."),
                       PLinks));
  left->addStretch();
  outer->addWidget(PLinks);

  auto* right = new QVBoxLayout;
  Panel1 = Named(new QWidget(this), QStringLiteral("Panel1"));
  // The size fits the 7 x 7 keys placed below: column 7 ends at 25*7-23+24 = 176 and row 7 at
  // 17*7-15+16 = 120.
  Panel1->setFixedSize(178, 122);
  QFont keyFont = font();
  keyFont.setPointSize(8);
  for (int r = 1; r <= 7; ++r) {
    for (int c = 1; c <= 7; ++c) {
      // Keys count row by row, e.g. row 3, column 2 gives 7*2+2 = 16.
      const int n = 7 * (r - 1) + c;
      auto* key = Named(new NumberField(QString::number(n), Panel1), QStringLiteral("l%1").arg(n));
      // LurClick reads this property from sender() to learn which number was pressed; the object
      // name "l<n>" is what Key() looks up.
      key->setProperty("tag", n);
      key->setFont(keyFont);
      key->setAlignment(Qt::AlignCenter);
      key->setGeometry(25 * c - 23, 17 * r - 15, 24, 16);
      connect(key, &NumberField::clicked, this, &TFEHilfe::LurClick);
    }
  }
  right->addWidget(Panel1);
  auto* tools = new QHBoxLayout;
  // Each call adds its button to the tool row, so the call order sets the order on screen: clear,
  // back, close, forward.
  auto tool = [this, tools](QToolButton*& b, const char* name, const QString& text, const QString& hint) {
    b = Named(new QToolButton(this), QLatin1String(name));
    b->setText(text);
    b->setToolTip(hint);
    tools->addWidget(b);
  };
  tool(bsSkinSpeedButton1, "bsSkinSpeedButton1", QStringLiteral("✗"), QStringLiteral("Alle Zahlen des Spielfeldes löschen"));
  tool(BBack, "BBack", QStringLiteral("◀"), QStringLiteral("Spielfeld bzw. Spielschein zurück"));
  tool(bsSkinSpeedButton3, "bsSkinSpeedButton3", QStringLiteral("Schließen"), QStringLiteral("Schließen"));
  tool(BForward, "BForward", QStringLiteral("▶"), QStringLiteral("Spielfeld bzw. Spielschein vor"));
  // The help text speaks of the red and the green arrow.
  BBack->setStyleSheet(QStringLiteral("QToolButton{color:red;} QToolButton:disabled{color:gray;}"));
  BForward->setStyleSheet(QStringLiteral("QToolButton{color:green;} QToolButton:disabled{color:gray;}"));
  right->addLayout(tools);
  right->addStretch();
  outer->addLayout(right);
  connect(bsSkinSpeedButton1, &QToolButton::clicked, this, &TFEHilfe::bsSkinSpeedButton1Click);
  connect(BBack, &QToolButton::clicked, this, &TFEHilfe::BBackClick);
  connect(BForward, &QToolButton::clicked, this, &TFEHilfe::BForwardClick);
  connect(bsSkinSpeedButton3, &QToolButton::clicked, this, &QWidget::close);

  // The start box comes from the slip's entry and its box count; EnterFrame then does all the
  // setup a later slip change also needs.
  const int start = kw::HelpStartBox(window_.Center().entries[std::size_t(frame->Position())], frame->Boxes());
  EnterFrame(frame, start);
}

// Finds a key by its object name; only 1 to 49 exist, anything else gives nullptr.
NumberField* TFEHilfe::Key(int number) const { return Panel1->findChild<NumberField*>(QStringLiteral("l%1").arg(number)); }

// frame_ must be set before SetHelpBox, because PaintKeys and NormalNeighbour both read it;
// HelpEnterSlip resets nav_ for the new slip and box, and the slip's tab is made current so the
// user sees the slip being filled.
void TFEHilfe::EnterFrame(TfrSSchein* frame, int box) {
  frame_ = frame;
  kw::HelpEnterSlip(nav_, frame->Position(), frame->Boxes(), box);
  window_.Pages()->setCurrentIndex(window_.TabIndexOf(frame));
  SetHelpBox(nav_.box);
}

// Walks the tabs from frame_'s tab in the direction of `step` (+1 or -1) and returns the first
// normal slip, skipping system slips and tabs without a frame. Example: tabs normal, system,
// normal; from tab 0 with step 1 it returns the frame on tab 2.
TfrSSchein* TFEHilfe::NormalNeighbour(int step) const {
  for (int i = window_.TabIndexOf(frame_) + step; i >= 0 && i < window_.Pages()->count(); i += step)
    if (TfrSSchein* f = window_.FrameAt(i); f && f->IsNormal()) return f;
  return nullptr;
}

// Keys of numbers in the current box's set get scheme colour 4, all others colour 2; without a
// frame the set is empty and every key gets colour 2.
void TFEHilfe::PaintKeys() {
  const int scheme = window_.State().schemeInEffect;
  const kw::NumberSet set =
      frame_ ? window_.Center().entries[std::size_t(frame_->Position())].gewaehlt[std::size_t(nav_.box)] : 0;
  for (int n = 1; n <= 49; ++n) Fill(Key(n), kw::SchemeColour(scheme, kw::Contains(set, n) ? 4 : 2));
}

// Back is enabled by kw::HelpBackEnabled from nav_ and from whether a normal slip lies before this
// one; the labels show the current tab's caption and the box number.
void TFEHilfe::SetHelpBox(int box) {
  nav_.box = box;
  PaintKeys();
  BBack->setEnabled(kw::HelpBackEnabled(nav_, NormalNeighbour(-1) != nullptr));
  BForward->setEnabled(kw::HelpForwardEnabled(nav_));
  LHilfeschein->setText(window_.Pages()->tabText(window_.Pages()->currentIndex()));
  LKastenaktuell->setText(QString::number(box));
}

// The click is played before the cross is tried, so a press that changes nothing still clicks.
void TFEHilfe::LurClick() {
  if (!frame_) return;
  const int n = sender() ? sender()->property("tag").toInt() : 0;
  window_.Sound()->Play();
  kw::TTippE& e = window_.Center().entries[std::size_t(frame_->Position())];
  if (kw::CrossNormal(e, nav_.box, n) == kw::CrossResult::Unchanged) return;
  frame_->PaintBox(nav_.box);
  PaintKeys();
  // ZahlAnz counts the crosses of the box; below six the keypad stays on this box.
  if (e.ZahlAnz[std::size_t(nav_.box)] < 6) return;

  // Let the sixth cross be seen before the keypad moves on.
  QCoreApplication::processEvents();
  // processEvents first lets the repaint of the sixth cross happen; the sleep then holds it on
  // screen.
  QThread::msleep(kPauseAfterBoxMs);
  TfrSSchein* next = NormalNeighbour(1);
  // A following normal slip counts only when it sits on the very next tab. Example: current tab 2,
  // the next normal slip on tab 4 with a system slip on tab 3 gives false.
  const bool nextIsAdjacent = next && window_.TabIndexOf(next) == window_.TabIndexOf(frame_) + 1;
  // Box stays on this slip with the box nav_ now holds; NextSlip enters the next slip at box 1;
  // any other result makes a new normal slip with the default caption and box count and enters its
  // box 1. raise() brings the keypad to the front again after the tab change.
  switch (kw::AfterCompletedBox(nav_, e, nextIsAdjacent)) {
    case kw::HelpGo::Box:
      SetHelpBox(nav_.box);
      break;
    case kw::HelpGo::NextSlip:
      EnterFrame(next, 1);
      raise();
      break;
    default:
      EnterFrame(window_.NewNormalSlip(QString(), 0), 1);
      raise();
      break;
  }
}

// The set and its count are cleared together so ZahlAnz keeps matching gewaehlt.
void TFEHilfe::bsSkinSpeedButton1Click() {
  if (!frame_) return;
  kw::TTippE& e = window_.Center().entries[std::size_t(frame_->Position())];
  e.gewaehlt[std::size_t(nav_.box)] = 0;
  e.ZahlAnz[std::size_t(nav_.box)] = 0;
  frame_->PaintBox(nav_.box);
  PaintKeys();
}

// kw::HelpBack either moves within the slip (Box) or asks for the previous slip, which is entered
// at its last box.
void TFEHilfe::BBackClick() {
  if (!frame_) return;
  if (kw::HelpBack(nav_) == kw::HelpGo::Box) {
    SetHelpBox(nav_.box);
    return;
  }
  TfrSSchein* previous = NormalNeighbour(-1);
  if (!previous) {  // the tab was closed meanwhile
    // kw::HelpBack has already counted the step to another slip; with no slip to go to, both
    // counters are taken back so nav_ stays where it was.
    --nav_.steppedBack;
    --nav_.backSteps;
    return;
  }
  EnterFrame(previous, previous->Boxes());
}

// When kw::HelpForward asks for another slip and none follows, the keypad stays put and SetHelpBox
// refreshes the buttons and labels.
void TFEHilfe::BForwardClick() {
  if (!frame_) return;
  if (kw::HelpForward(nav_) == kw::HelpGo::Box) {
    SetHelpBox(nav_.box);
    return;
  }
  if (TfrSSchein* next = NormalNeighbour(1)) EnterFrame(next, 1);
  else SetHelpBox(nav_.box);
}
