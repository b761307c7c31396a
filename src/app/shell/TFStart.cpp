/*
 * Shows the fixed-size start screen ahead of the main window: a painted row of balls, a slogan, a
 * hidden help link and "Weiter...". Right after the first show, and only when IsFirstStart holds,
 * it may offer to open the online update. FadeInto then crossfades from this screen to the main
 * window. The caller reads Continued() to tell "Weiter..." apart from closing the dialog.
 */
#include "shell/TFStart.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QThread>
#include <QTimer>

#include "common/AppState.h"
#include "common/Dates.h"
#include "common/Prompter.h"
#include "help/HelpTopics.h"
#include "help/HelpWindow.h"
#include "shell/Startup.h"

const char* const kFirstStartQuestion =
    "Beim ersten Start sollten die Ausspielungen aktualisiert werden. "
    "Soll das Aktualisierungsfenster aufgerufen werden?";

// True once now lies more than eight days past the fixed day given to DateFromYmd; the 8 is in
// that function's day units.
bool FirstStartQuestionDue(double now) { return now > kw::DateFromYmd(2025, 5, 25) + 8; }

namespace {

// A drawn picture of a few lottery balls; no image file to ship.
QPixmap BallsPicture(int width, int height) {
  QPixmap pixmap(width, height);
  pixmap.fill(QColor(0xF7, 0xF3, 0xF7));
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  const int numbers[] = {7, 16, 22, 28, 30, 31};
  const QColor colours[] = {QColor(0xE5, 0x3B, 0x2C), QColor(0xF2, 0xC1, 0x1D), QColor(0x2E, 0x86, 0xDE),
                            QColor(0x27, 0xAE, 0x60), QColor(0x8E, 0x44, 0xAD), QColor(0xE6, 0x7E, 0x22)};
  QFont font = p.font();
  font.setBold(true);
  font.setPointSize(16);
  p.setFont(font);
  for (int i = 0; i < 6; ++i) {
    const int r = 26;
    // Six balls in a zigzag: ball i sits at x = 45 + 58·i, so i = 0 at 45 and i = 5 at 335, whose
    // edge at 361 stays inside the 380-wide label; even i sit 30 above the middle, odd i 30 below.
    const QPoint c(45 + i * 58, height / 2 + ((i % 2) ? 30 : -30));
    // The gradient's centre is shifted 8 up and left, which gives each ball a highlight.
    QRadialGradient g(c - QPoint(8, 8), r * 1.4);
    g.setColorAt(0, Qt::white);
    g.setColorAt(1, colours[i]);
    p.setBrush(g);
    p.setPen(Qt::NoPen);
    p.drawEllipse(c, r, r);
    p.setPen(Qt::black);
    p.drawText(QRect(c.x() - r, c.y() - r, 2 * r, 2 * r), Qt::AlignCenter, QString::number(numbers[i]));
  }
  return pixmap;
}

}  // namespace

TFStart::TFStart(AppState& state, QWidget* parent) : QDialog(parent), state_(state) {
  setObjectName(QStringLiteral("TFStart"));
  PrepareDataFolder(state_);
  setWindowTitle(QStringLiteral("%1 %2").arg(QLatin1String(kAppTitle), QLatin1String(kVersionText)));
  setFixedSize(400, 500);
  setWindowFlag(Qt::WindowStaysOnTopHint, true);

  auto* picture = new QLabel(this);
  picture->setObjectName(QStringLiteral("Image1"));
  picture->setGeometry(10, 20, 380, 300);
  picture->setPixmap(BallsPicture(380, 300));

  auto* line = new QLabel(QStringLiteral("Kugelwerk bringt Ordnung in die Kugeln"), this);
  line->setObjectName(QStringLiteral("Label1"));
  line->setAlignment(Qt::AlignCenter);
  QFont font = line->font();
  font.setPointSize(12);
  font.setBold(true);
  line->setFont(font);
  line->setGeometry(10, 340, 380, 40);

  LHilfe = new QLabel(QStringLiteral("Wie geht das hier?"), this);
  LHilfe->setObjectName(QStringLiteral("LHilfe"));
  LHilfe->setGeometry(20, 434, 150, 20);
  LHilfe->setTextFormat(Qt::RichText);
  LHilfe->setText(QStringLiteral("<a href=\"hilfe\">Wie geht das hier?</a>"));
  connect(LHilfe, &QLabel::linkActivated, this, [this] { ShowHelpTopic(state_, this, help::kStart); });
  LHilfe->hide();

  BWeiter = new QPushButton(QStringLiteral("Weiter..."), this);
  BWeiter->setObjectName(QStringLiteral("BWeiter"));
  BWeiter->setGeometry(150, 430, 100, 28);
  BWeiter->setDefault(true);
  connect(BWeiter, &QPushButton::clicked, this, &TFStart::BWeiterClick);

  // Centres the dialog on the primary screen's free area; with no primary screen it stays where it
  // was placed.
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
}

void TFStart::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A show event comes each time the dialog is shown; only the first one schedules FormShow.
  if (shownOnce_) return;
  shownOnce_ = true;
  // Ask once the screen is visible, not from inside the show event.
  QTimer::singleShot(0, this, &TFStart::FormShow);
}

void TFStart::FormShow() {
  if (!IsFirstStart(state_)) return;
  // The start is marked before any question, so it is recorded even when the question is skipped
  // or declined.
  MarkStarted(state_);
  // Without the online update window there is nothing to offer yet.
  if (!openOnlineUpdate || !FirstStartQuestionDue(kw::Now())) return;
  // Yes opens the update window, Help shows the start topic, and any other answer just goes on.
  switch (state_.prompter.ConfirmYesNoHelp(QString::fromUtf8(kFirstStartQuestion))) {
    case Prompter::Answer::Yes: openOnlineUpdate(); break;
    case Prompter::Answer::Help: ShowHelpTopic(state_, this, help::kStart); break;
    default: break;
  }
}

void TFStart::BWeiterClick() {
  // Set before accept, so Continued() tells this path apart from closing the dialog, which
  // rejects.
  continued_ = true;
  hide();
  accept();
}

void TFStart::FadeInto(QWidget* mainWindow, int stepDelayMs) {
  // The offscreen platform has no window opacity; there is nothing to fade.
  if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
    mainWindow->showNormal();
    return;
  }
  mainWindow->setWindowOpacity(0.0);
  mainWindow->showNormal();
  // 51 steps of 5 out of 255: at i = 51 the start screen reaches 0 and the main window 255/255 =
  // 1.0. processEvents repaints at each step, and the sleep keeps the fade visible.
  for (int i = 1; i <= 51; ++i) {
    setWindowOpacity((255 - 5 * i) / 255.0);
    mainWindow->setWindowOpacity((5 * i) / 255.0);
    QCoreApplication::processEvents();
    if (stepDelayMs > 0) QThread::msleep(static_cast<unsigned long>(stepDelayMs));
  }
  mainWindow->setWindowOpacity(1.0);
}
