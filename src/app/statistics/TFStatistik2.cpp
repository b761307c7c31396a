/*
 * Builds a fixed-size modal window that shows, for each number 1 to 49, a blue number cell above a
 * bold value cell, arranged seven per row. The constructor lays out a caption strip, the 7×7 board
 * and a closing strip by absolute geometry rather than layouts. ShowCounts then writes the counts
 * into the value cells. Create and ShowFrequencies chain construction, filling and exec. Both
 * widget arrays are indexed by the number itself, so slot 0 stays null.
 */
#include "statistics/TFStatistik2.h"

#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "systems/RowFile.h"

namespace {

constexpr int kBoardColumns = 7;
constexpr int kCellWidth = 32;
constexpr int kLabelHeight = 15;
constexpr int kValueHeight = 20;
constexpr int kBoardWidth = kBoardColumns * kCellWidth;                      // 224
// Each board row holds a number cell above its value cell, so 7 rows of 15 + 20 pixels give 245.
constexpr int kBoardHeight = kBoardColumns * (kLabelHeight + kValueHeight);  // 245
constexpr int kBoardLeft = 5;
constexpr int kToolHeight = 28;

}  // namespace

TFStatistik2::TFStatistik2(AppState& state, QWidget* parent) : QDialog(parent), state_(state) {
  setObjectName(QStringLiteral("FStatistik2"));
  setWindowTitle(QStringLiteral("Häufigkeitsverteilung"));
  setAttribute(Qt::WA_DeleteOnClose);

  Tool1 = new QWidget(this);
  Tool1->setObjectName(QStringLiteral("Tool1"));
  Tool1Caption = new QLabel(QStringLiteral("Verteilung der Zahlen auf die Reihen"), Tool1);
  Tool1Caption->setObjectName(QStringLiteral("Tool1Caption"));
  auto* top = new QHBoxLayout(Tool1);
  top->setContentsMargins(kBoardLeft, 2, 2, 2);
  top->addWidget(Tool1Caption);

  P1 = new QWidget(this);
  P1->setObjectName(QStringLiteral("P1"));
  const QFont labelFont(QStringLiteral("Arial"), 8);
  QFont valueFont(QStringLiteral("Arial"), 8);
  valueFont.setBold(true);
  for (int x = 1; x <= 49; ++x) {
    // i is the 1-based board row and j the 1-based column; x = 9 gives i = 2, j = 2, and x = 49
    // gives i = 7, j = 7.
    const int i = (x - 1) / kBoardColumns + 1, j = (x - 1) % kBoardColumns + 1;
    auto* label = new QLabel(QString::number(x), P1);
    label->setObjectName(QStringLiteral("LNummer%1").arg(x));
    // The number cell's top is (i-1)*35, so for i = 2 it sits at y = 35.
    label->setGeometry(kCellWidth * (j - 1), (i - 1) * (kLabelHeight + kValueHeight), kCellWidth, kLabelHeight);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(labelFont);
    label->setStyleSheet(QStringLiteral("QLabel{color:white;background-color:rgb(98,116,157);}"));
    LNummer[x] = label;

    auto* value = new QLabel(P1);
    value->setObjectName(QStringLiteral("PNummerWert%1").arg(x));
    // 15*i + 20*(i-1) equals the number cell's top plus kLabelHeight; for i = 2 that is y = 50,
    // directly below the number cell at 35.
    value->setGeometry(kCellWidth * (j - 1), kLabelHeight * i + kValueHeight * (i - 1), kCellWidth, kValueHeight);
    value->setAlignment(Qt::AlignCenter);
    value->setFont(valueFont);
    value->setStyleSheet(QStringLiteral("QLabel{color:black;background-color:rgb(205,213,225);}"));
    PNummerWert[x] = value;
  }

  Tool2 = new QWidget(this);
  Tool2->setObjectName(QStringLiteral("Tool2"));
  bsSkinSpeedButton2 = new QPushButton(QStringLiteral("Sch&ließen"), Tool2);
  bsSkinSpeedButton2->setObjectName(QStringLiteral("bsSkinSpeedButton2"));
  // The button does not become the dialog's default button when it takes focus.
  bsSkinSpeedButton2->setAutoDefault(false);
  auto* bottom = new QHBoxLayout(Tool2);
  bottom->setContentsMargins(2, 2, 2, 2);
  bottom->addStretch();
  bottom->addWidget(bsSkinSpeedButton2);
  // accept ends the dialog, and because WA_DeleteOnClose is set, QDialog deletes it afterwards.
  connect(bsSkinSpeedButton2, &QPushButton::clicked, this, &QDialog::accept);

  // The board sits 5 pixels in, so the window is 5 pixels wider on each side than the board.
  const int width = kBoardWidth + 2 * kBoardLeft;
  Tool1->setGeometry(0, 0, width, kToolHeight);
  P1->setGeometry(kBoardLeft, kToolHeight, kBoardWidth, kBoardHeight);
  // The bottom strip is 4 pixels taller than the top one; the fixed height adds those 4, giving 28
  // + 245 + 32 = 305 for a width of 234.
  Tool2->setGeometry(0, kToolHeight + kBoardHeight, width, kToolHeight + 4);
  setFixedSize(width, 2 * kToolHeight + 4 + kBoardHeight);
}

void TFStatistik2::ShowCounts(const std::array<int, 50>& counts) {
  // Reads counts[1..49] only and needs the value cells made by the constructor.
  for (int x = 1; x <= 49; ++x) PNummerWert[x]->setText(QString::fromStdString(kw::FrequencyText(counts[x])));
}

TFStatistik2* TFStatistik2::Create(AppState& state, const std::array<int, 50>& counts, QWidget* parent) {
  auto* view = new TFStatistik2(state, parent);
  view->ShowCounts(counts);
  return view;
}

void TFStatistik2::ShowFrequencies(AppState& state, const std::array<int, 50>& counts, QWidget* parent) {
  // exec blocks until the window closes, and the dialog deletes itself then, so the pointer from
  // Create is not kept.
  Create(state, counts, parent)->exec();
}
