/*
 * Builds a fixed-size widget holding 49 numbered push buttons laid out seven to a row, and
 * restyles them later from the tip-center state. The constructor creates, places and names every
 * button and wires each click to NumberClicked with that button's number. ShowLooks asks
 * kw::LookOf for each number's look and writes it into the button's "look" property, which the
 * widget's style sheet selects on. It can also hide every button whose look is plain.
 */
#include "tipcenter/NumberBoard.h"

#include <QPushButton>
#include <QStyle>

namespace {

constexpr int kButtonWidth = 32;
constexpr int kButtonHeight = 25;

const char* LookName(kw::PoolLook look) {
  switch (look) {
    case kw::PoolLook::Pool: return "pool";
    case kw::PoolLook::Bank: return "bank";
    default: return "plain";
  }
}

}  // namespace

NumberBoard::NumberBoard(const QString& prefix, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("PZahlen"));
  QFont font = this->font();
  font.setPointSize(10);
  font.setBold(true);
  setStyleSheet(QStringLiteral(
      "QPushButton{border:1px solid #8a96b0;border-radius:3px;background:#f4f6fa;color:#1c2840;}"
      "QPushButton[look=\"pool\"]{background:#f7d54a;border-color:#b08a10;}"
      "QPushButton[look=\"bank\"]{background:#c0282d;border-color:#7a1013;color:white;}"));
  for (int x = 1; x <= 49; ++x) {
    // Row i and column j are both 1-based. For example, x = 9 gives i = 2 and j = 2, so the button
    // sits at left 34*2-19 = 49 and top 26*2+24-26 = 50.
    const int i = (x - 1) / 7 + 1, j = (x - 1) % 7 + 1;
    auto* b = new QPushButton(QString::number(x), this);
    b->setObjectName(prefix + QString::number(x));
    b->setGeometry(34 * j - 19, 26 * i + 24 - 26, kButtonWidth, kButtonHeight);
    b->setFont(font);
    b->setFocusPolicy(Qt::NoFocus);
    b->setProperty("look", QStringLiteral("plain"));
    connect(b, &QPushButton::clicked, this, [this, x] { emit NumberClicked(x); });
    // The array is indexed by the number itself, 1 to 49, so slot 0 stays null.
    buttons_[std::size_t(x)] = b;
  }
  // The size covers the last column and row plus margins. Width is 34*7-19+32+15 = 266 and height
  // is 26*7+24-26+25+5 = 210.
  setFixedSize(34 * 7 - 19 + kButtonWidth + 15, 26 * 7 + 24 - 26 + kButtonHeight + 5);
  setFocusPolicy(Qt::StrongFocus);
}

void NumberBoard::ShowLooks(const kw::TipCenterState& state, bool hideOthers) {
  for (int x = 1; x <= 49; ++x) {
    const kw::PoolLook look = kw::LookOf(state, x);
    QPushButton* b = buttons_[std::size_t(x)];
    const QString name = QLatin1String(LookName(look));
    // The style sheet does not re-evaluate property selectors by itself, so unpolish and polish
    // make the new look show. They run only when the look really changes.
    if (b->property("look").toString() != name) {
      b->setProperty("look", name);
      b->style()->unpolish(b);
      b->style()->polish(b);
    }
    b->setVisible(!hideOthers || look != kw::PoolLook::Plain);
  }
}
