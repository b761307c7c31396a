// Paints the program's own tool-bar icons and its lottery-ball icon as PNG files:
// kw_iconpaint <output folder>. The build compiles them in as resources ":/icons/<name>.png".
// The ball is also painted for the desktop menu as hicolor/<n>x<n>/apps/kugelwerk.png.
// The pictures are drawn here rather than kept as SVG because Qt's SVG module is not a dependency.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTextStream>
#include <cmath>
#include <functional>
#include <vector>

namespace {

// Every icon's coordinates assume this canvas; the hicolor loop scales the painter by size /
// kSize, e.g. 16 / 64 = 0.25, to reuse them.
constexpr int kSize = 64;  // drawn on a 64 x 64 canvas; Qt scales down for the tool bar

// The font and pen stay set on the painter after return, so later drawing in the same icon
// inherits them.
void Text(QPainter& p, const QRectF& r, const QString& text, const QColor& colour, int pixels, bool bold = true) {
  QFont f(QStringLiteral("DejaVu Sans"));
  f.setPixelSize(pixels);
  f.setBold(bold);
  p.setFont(f);
  p.setPen(colour);
  p.drawText(r, Qt::AlignCenter, text);
}

void Ball(QPainter& p, QPointF c, double r, const QColor& colour) {
  // The gradient centre sits a third of the radius up and left and reaches 1.3 r, so the light
  // stop falls upper left and the dark stop lies beyond the rim; for r = 29 the centre is about
  // (22.3, 22.3) with radius 37.7.
  QRadialGradient g(c - QPointF(r / 3, r / 3), r * 1.3);
  g.setColorAt(0, colour.lighter(160));
  g.setColorAt(0.6, colour);
  g.setColorAt(1, colour.darker(160));
  // The outline pen and gradient brush remain set afterwards, which is why callers switch to
  // Qt::NoPen before drawing fills of their own.
  p.setPen(QPen(colour.darker(200), 1.5));
  p.setBrush(g);
  p.drawEllipse(c, r, r);
}

void Slip(QPainter& p, const QRectF& r) {
  p.setPen(QPen(QColor(0xC6, 0x28, 0x28), 2));
  p.setBrush(QColor(0xFF, 0xF8, 0xF0));
  p.drawRoundedRect(r, 3, 3);
  p.setPen(QPen(QColor(0xE5, 0x73, 0x73), 1.2));
  // The grid is inset 4 pixels on each side and split into four columns and five rows; for a 44 x
  // 56 slip cw = 9 and ch = 9.6, and the loops draw 5 and 6 lines to bound them.
  const double cw = (r.width() - 8) / 4, ch = (r.height() - 8) / 5;
  for (int i = 0; i <= 4; ++i) p.drawLine(QPointF(r.left() + 4 + i * cw, r.top() + 4), QPointF(r.left() + 4 + i * cw, r.bottom() - 4));
  for (int j = 0; j <= 5; ++j) p.drawLine(QPointF(r.left() + 4, r.top() + 4 + j * ch), QPointF(r.right() - 4, r.top() + 4 + j * ch));
  p.setPen(QPen(QColor(0x15, 0x65, 0xC0), 3, Qt::SolidLine, Qt::RoundCap));
  // Four fixed cells get a cross, each inset 2 pixels inside its cell so the strokes stay off the
  // grid lines.
  for (auto [col, row] : {std::pair{1, 1}, std::pair{3, 2}, std::pair{0, 3}, std::pair{2, 4}}) {
    const QRectF cell(r.left() + 4 + col * cw + 2, r.top() + 4 + row * ch + 2, cw - 4, ch - 4);
    p.drawLine(cell.topLeft(), cell.bottomRight());
    p.drawLine(cell.topRight(), cell.bottomLeft());
  }
}

// Both axes meet at (8, 44); each bar stands on y = 44 with its top at 44 minus its height, and
// bar i starts at 13 + 11.5 i, so the last one ends at 56.5, short of the axis end at 58.
void Bars(QPainter& p, const QColor& colour, const QString& label) {
  p.setPen(QPen(QColor(0x42, 0x42, 0x42), 2.5));
  p.drawLine(QPointF(8, 6), QPointF(8, 44));
  p.drawLine(QPointF(8, 44), QPointF(58, 44));
  const double heights[] = {18, 30, 12, 36};
  p.setPen(QPen(colour.darker(150), 1.5));
  p.setBrush(colour);
  for (int i = 0; i < 4; ++i) p.drawRect(QRectF(13 + i * 11.5, 44 - heights[i], 9, heights[i]));
  // The label is centred in the 20-pixel band below the baseline.
  Text(p, QRectF(0, 44, 64, 20), label, QColor(0x21, 0x21, 0x21), 17);
}

// The handle is drawn first so the lens fill covers its inner end; it starts at 0.72 r along each
// axis, about 1.02 r from the centre, just outside the rim.
void Magnifier(QPainter& p, QPointF c, double r) {
  p.setPen(QPen(QColor(0x37, 0x47, 0x4F), 7, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(c + QPointF(r * 0.72, r * 0.72), c + QPointF(r * 1.6, r * 1.6));
  p.setPen(QPen(QColor(0x37, 0x47, 0x4F), 4.5));
  // An alpha of 200 keeps the lens partly see-through, so whatever was drawn below shows.
  p.setBrush(QColor(0xE3, 0xF2, 0xFD, 200));
  p.drawEllipse(c, r, r);
}

void Circle(QPainter& p, const QColor& colour) {
  p.setPen(QPen(colour.darker(140), 2));
  p.setBrush(colour);
  p.drawEllipse(QPointF(32, 32), 27, 27);
}

// Qt measures arcs in sixteenths of a degree, counter-clockwise from three o'clock; the two
// 150-degree arcs of radius 20 about (32, 32) leave gaps from 0 to 30 and from 180 to 210 degrees.
void Arrows(QPainter& p, const QColor& colour) {
  p.setPen(QPen(colour, 7, Qt::SolidLine, Qt::FlatCap));
  p.setBrush(Qt::NoBrush);
  const QRectF r(12, 12, 40, 40);
  p.drawArc(r, 30 * 16, 150 * 16);
  p.drawArc(r, 210 * 16, 150 * 16);
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  // Heads at the arcs' ends, pointing along the turn.
  for (double angle : {30.0, 210.0}) {
    // The tip is the start point of an arc; its y is subtracted because screen y grows downward.
    const double a = angle * M_PI / 180;
    const QPointF tip(32 + 20 * std::cos(a), 32 - 20 * std::sin(a));
    const QPointF along(std::sin(a), std::cos(a));  // clockwise tangent
    const QPointF out(std::cos(a), -std::sin(a));
    // The apex lies 9 pixels along the clockwise tangent and the base spans 9 pixels either side
    // radially, so each head points from an arc's start into the gap behind it.
    p.drawPolygon(QPolygonF{tip + along * 9, tip + out * 9, tip - out * 9});
  }
}

// The back outline includes the tab rising to y = 14; the lighter front flap drawn afterwards
// covers its lower part from y = 28 down.
void Folder(QPainter& p) {
  p.setPen(QPen(QColor(0xB2, 0x80, 0x00), 2));
  p.setBrush(QColor(0xFF, 0xCA, 0x28));
  QPainterPath back;
  back.moveTo(6, 14);
  back.lineTo(24, 14);
  back.lineTo(29, 20);
  back.lineTo(58, 20);
  back.lineTo(58, 52);
  back.lineTo(6, 52);
  back.closeSubpath();
  p.drawPath(back);
  p.setBrush(QColor(0xFF, 0xE0, 0x82));
  p.drawPolygon(QPolygonF{QPointF(6, 52), QPointF(13, 28), QPointF(62, 28), QPointF(58, 52)});
}

void Gear(QPainter& p) {
  QPainterPath gear;
  const int teeth = 8;
  // Sixteen steps of pi / 8 each alternate between radius 28 on even i (teeth) and 21 on odd i;
  // every step adds points at both of its edge angles, which gives the stepped outline; step 0
  // starts at -pi / 16.
  for (int i = 0; i < teeth * 2; ++i) {
    const double a0 = (i - 0.5) * M_PI / teeth, a1 = (i + 0.5) * M_PI / teeth;
    const double r = i % 2 == 0 ? 28 : 21;
    const QPointF p0(32 + r * std::cos(a0), 32 + r * std::sin(a0)), p1(32 + r * std::cos(a1), 32 + r * std::sin(a1));
    if (i == 0) gear.moveTo(p0);
    else gear.lineTo(p0);
    gear.lineTo(p1);
  }
  gear.closeSubpath();
  // With the odd-even fill rule this inner circle becomes a hole rather than being filled.
  gear.addEllipse(QPointF(32, 32), 9, 9);
  gear.setFillRule(Qt::OddEvenFill);
  p.setPen(QPen(QColor(0x37, 0x47, 0x4F), 2));
  p.setBrush(QColor(0x78, 0x90, 0x9C));
  p.drawPath(gear);
}

// name becomes the PNG file name; paint draws in the 64-unit coordinates.
struct Icon {
  const char* name;
  std::function<void(QPainter&)> paint;
};

// The function-local static is built once on first use; the first entry must stay the ball,
// because the hicolor loop paints Icons().front().
const std::vector<Icon>& Icons() {
  static const std::vector<Icon> icons = {
      {"kugelwerk",
       [](QPainter& p) {
         Ball(p, {32, 32}, 29, QColor(0xD3, 0x2F, 0x2F));
         // Ball left its outline pen set, so it is cleared before the white disc.
         p.setPen(Qt::NoPen);
         p.setBrush(Qt::white);
         p.drawEllipse(QPointF(32, 33), 16, 16);
         // This text box is centred on (32, 33), the same centre as the white disc.
         Text(p, QRectF(14, 15, 36, 36), QStringLiteral("49"), QColor(0x21, 0x21, 0x21), 19);
       }},
      {"slip", [](QPainter& p) { Slip(p, QRectF(10, 4, 44, 56)); }},
      {"slip-print",
       [](QPainter& p) {
         Slip(p, QRectF(16, 2, 32, 36));
         // The printer body is drawn after the slip and covers its lower part, and the paper strip
         // drawn after that sits in front of the body.
         p.setPen(QPen(QColor(0x42, 0x42, 0x42), 2));
         p.setBrush(QColor(0x75, 0x75, 0x75));
         p.drawRoundedRect(QRectF(4, 30, 56, 22), 4, 4);
         p.setBrush(QColor(0xEE, 0xEE, 0xEE));
         p.drawRect(QRectF(14, 46, 36, 14));
       }},
      {"tipcenter",
       [](QPainter& p) {
         Ball(p, {22, 40}, 16, QColor(0x15, 0x65, 0xC0));
         Ball(p, {42, 40}, 16, QColor(0x2E, 0x7D, 0x32));
         Ball(p, {32, 22}, 16, QColor(0xF9, 0xA8, 0x25));
       }},
      {"schemes",
       [](QPainter& p) {
         for (int row = 0; row < 4; ++row)
           for (int col = 0; col < 4; ++col) {
             // A checkerboard of even row + col, plus the one odd cell at row 3, column 0, which
             // is set as well.
             const bool set = (row + col) % 2 == 0 || (row == 3 && col == 0);
             p.setPen(QPen(QColor(0x5D, 0x40, 0x37), 1.5));
             p.setBrush(set ? QColor(0xE6, 0x51, 0x00) : QColor(0xFF, 0xF3, 0xE0));
             // Centres fall at 11, 25, 39 and 53 on a 14-pixel pitch, with radius 6.
             p.drawEllipse(QPointF(11 + col * 14, 11 + row * 14), 6, 6);
           }
       }},
      {"generator",
       [](QPainter& p) {
         p.setPen(QPen(QColor(0x42, 0x42, 0x42), 2.5));
         p.setBrush(Qt::white);
         p.drawRoundedRect(QRectF(4, 4, 40, 40), 8, 8);
         p.setPen(Qt::NoPen);
         p.setBrush(QColor(0x21, 0x21, 0x21));
         // Four corners and the centre of the 4..44 square form a five face.
         for (QPointF pip : {QPointF(14, 14), QPointF(24, 24), QPointF(34, 34), QPointF(34, 14), QPointF(14, 34)})
           p.drawEllipse(pip, 3.6, 3.6);
         // Drawn last so the ball overlaps the die's lower right corner.
         Ball(p, {46, 46}, 15, QColor(0xD3, 0x2F, 0x2F));
       }},
      {"analysis",
       [](QPainter& p) {
         Ball(p, {26, 26}, 15, QColor(0xF9, 0xA8, 0x25));
         // The lens radius of 19 exceeds the ball's 15 at the same centre, so the whole ball shows
         // through the translucent lens.
         Magnifier(p, {26, 26}, 19);
       }},
      {"statistics-wednesday", [](QPainter& p) { Bars(p, QColor(0x1E, 0x88, 0xE5), QStringLiteral("Mi")); }},
      {"statistics-saturday", [](QPainter& p) { Bars(p, QColor(0x43, 0xA0, 0x47), QStringLiteral("Sa")); }},
      {"online", [](QPainter& p) { Arrows(p, QColor(0x2E, 0x7D, 0x32)); }},
      {"update", [](QPainter& p) { Arrows(p, QColor(0x54, 0x6E, 0x7A)); }},
      {"quotas",
       [](QPainter& p) {
         Ball(p, {32, 32}, 28, QColor(0xF9, 0xA8, 0x25));
         Text(p, QRectF(0, 0, 64, 64), QStringLiteral("\u20AC"), QColor(0x6D, 0x4C, 0x00), 34);
       }},
      {"calendar",
       [](QPainter& p) {
         p.setPen(QPen(QColor(0x61, 0x61, 0x61), 2));
         p.setBrush(Qt::white);
         p.drawRoundedRect(QRectF(6, 8, 52, 50), 4, 4);
         p.setBrush(QColor(0xD3, 0x2F, 0x2F));
         p.drawRect(QRectF(6, 8, 52, 12));
         p.setPen(Qt::NoPen);
         p.setBrush(QColor(0x90, 0x90, 0x90));
         for (int row = 0; row < 3; ++row)
           for (int col = 0; col < 5; ++col) p.drawRect(QRectF(11 + col * 9.5, 25 + row * 10, 6, 6));
       }},
      {"binomial",
       [](QPainter& p) {
         // Large non-bold parentheses on both edges enclose n and k, stacked in the upper and
         // lower halves.
         Text(p, QRectF(0, -4, 22, 68), QStringLiteral("("), QColor(0x37, 0x47, 0x4F), 54, false);
         Text(p, QRectF(42, -4, 22, 68), QStringLiteral(")"), QColor(0x37, 0x47, 0x4F), 54, false);
         Text(p, QRectF(16, 4, 32, 28), QStringLiteral("n"), QColor(0xE6, 0x51, 0x00), 26);
         Text(p, QRectF(16, 32, 32, 28), QStringLiteral("k"), QColor(0xE6, 0x51, 0x00), 26);
       }},
      {"calculator",
       [](QPainter& p) {
         p.setPen(QPen(QColor(0x37, 0x47, 0x4F), 2));
         p.setBrush(QColor(0x90, 0xA4, 0xAE));
         p.drawRoundedRect(QRectF(10, 4, 44, 56), 5, 5);
         p.setBrush(QColor(0xDC, 0xED, 0xC8));
         p.drawRect(QRectF(16, 10, 32, 12));
         p.setPen(Qt::NoPen);
         p.setBrush(Qt::white);
         for (int row = 0; row < 3; ++row)
           for (int col = 0; col < 3; ++col) p.drawRoundedRect(QRectF(16 + col * 11.5, 28 + row * 10, 8, 7), 1.5, 1.5);
       }},
      {"settings", [](QPainter& p) { Gear(p); }},
      {"exit",
       [](QPainter& p) {
         Circle(p, QColor(0xC6, 0x28, 0x28));
         p.setPen(QPen(Qt::white, 5, Qt::SolidLine, Qt::RoundCap));
         p.setBrush(Qt::NoBrush);
         // The arc starts at 120 degrees and turns 300 degrees to 60, leaving a 60-degree gap
         // centred on the top, through which the line drops.
         p.drawArc(QRectF(18, 18, 28, 28), 120 * 16, 300 * 16);
         p.drawLine(QPointF(32, 13), QPointF(32, 31));
       }},
      {"open", [](QPainter& p) { Folder(p); }},
      {"import",
       [](QPainter& p) {
         Slip(p, QRectF(22, 4, 36, 48));
         // The flat-capped shaft ends at x = 26, inside the head whose base is at x = 24, so no
         // seam shows.
         p.setPen(QPen(QColor(0x2E, 0x7D, 0x32), 7, Qt::SolidLine, Qt::FlatCap));
         p.drawLine(QPointF(4, 44), QPointF(26, 44));
         p.setPen(Qt::NoPen);
         p.setBrush(QColor(0x2E, 0x7D, 0x32));
         p.drawPolygon(QPolygonF{QPointF(24, 32), QPointF(40, 44), QPointF(24, 56)});
       }},
      {"help",
       [](QPainter& p) {
         Circle(p, QColor(0x19, 0x76, 0xD2));
         Text(p, QRectF(0, 0, 64, 64), QStringLiteral("?"), Qt::white, 38);
       }},
      {"about",
       [](QPainter& p) {
         Circle(p, QColor(0x19, 0x76, 0xD2));
         Text(p, QRectF(0, 0, 64, 64), QStringLiteral("i"), Qt::white, 38);
       }},
      {"find", [](QPainter& p) { Magnifier(p, {26, 26}, 17); }},
  };
  return icons;
}

}  // namespace

int main(int argc, char** argv) {
  // This must be set before the QGuiApplication is constructed so painting needs no display; the
  // application itself has to exist before fonts are used.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    QTextStream(stderr) << "usage: kw_iconpaint <output folder>\n";
    return 2;
  }
  const QDir out(QString::fromLocal8Bit(argv[1]));
  // mkpath also succeeds when the folder already exists.
  if (!QDir().mkpath(out.path())) return 1;
  for (const Icon& icon : Icons()) {
    QImage image(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
    // A new QImage's pixels are uninitialised, so each canvas is cleared to transparent first.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    icon.paint(p);
    // Painting is ended before the image is saved.
    p.end();
    const QString file = QStringLiteral("%1.png").arg(QLatin1String(icon.name));
    if (!image.save(out.filePath(file), "PNG")) return 1;
  }
  // Painted at each size rather than scaled from 64 pixels, so large sizes stay sharp.
  for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
    const QString folder = QStringLiteral("hicolor/%1x%1/apps").arg(size);
    if (!QDir().mkpath(out.filePath(folder))) return 1;
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // The factor maps the 64-unit drawing onto the image, e.g. 0.25 for 16 and 4 for 256.
    p.scale(size / double(kSize), size / double(kSize));
    Icons().front().paint(p);
    p.end();
    if (!image.save(out.filePath(folder + QStringLiteral("/kugelwerk.png")), "PNG")) return 1;
  }
  return 0;
}
