/*
 * Shows the holes an analysis found in a dialog: a headline from kw::HoleHeadline, then one hole
 * per line in a read-only fixed-width text box. The dialog keeps its own copies of the analysis
 * input, t, the bankers-hit flag and the shown list, so its buttons work without going back to the
 * analysis window. Saving does not write the shown list: it runs kw::FindHoles again with the cap
 * kMaxSavedHoles and writes that result. "Ins Memo übertragen" turns only the shown holes into
 * comma-joined lines and sends them out through RowsToMemo.
 */
#include "analysis/TFLuecken.h"

#include <QApplication>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/AppState.h"
#include "common/AtomicFile.h"
#include "common/Prompter.h"
#include "common/WidgetSupport.h"

namespace {

// A file holds at most this many holes (about 18 MB for holes of six).
constexpr std::size_t kMaxSavedHoles = 1'000'000;

}  // namespace

TFLuecken::TFLuecken(AppState& state, const kw::AnalysisInput& input, int t, bool bankersHit,
                     const kw::HoleList& holes, QWidget* parent)
    : QDialog(parent), state_(state), input_(input), t_(t), bankersHit_(bankersHit), holes_(holes) {
  setObjectName(QStringLiteral("TFLuecken"));
  setWindowTitle(QStringLiteral("Lücken im Zahlenpool"));
  resize(420, 520);
  auto* layout = new QVBoxLayout(this);
  // The headline is built from the shown list and t, so it describes what the box below lists.
  LKopf = Named(new QLabel(Q(kw::HoleHeadline(holes_, t_)), this), "LKopf");
  LKopf->setWordWrap(true);
  layout->addWidget(LKopf);
  ListeLuecken = Named(new QPlainTextEdit(this), "ListeLuecken");
  ListeLuecken->setReadOnly(true);
  ListeLuecken->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  QStringList lines;
  // Holes appear in the order of holes_.first; an empty list leaves the box empty.
  for (kw::NumberSet hole : holes_.first) lines << Q(kw::NumberText(hole));
  ListeLuecken->setPlainText(lines.join(QLatin1Char('\n')));
  layout->addWidget(ListeLuecken, 1);
  auto* buttons = new QHBoxLayout;
  BSpeichern = Named(new QPushButton(QStringLiteral("&Speichern"), this), "BSpeichern");
  BSpeichern->setToolTip(QStringLiteral("Die Lücken als Textdatei speichern"));
  BInsMemo = Named(new QPushButton(QStringLiteral("Ins &Memo übertragen"), this), "BInsMemo");
  BInsMemo->setToolTip(QStringLiteral("Die angezeigten Lücken als Reihen ins Memo der Analyse schreiben"));
  BSchliessen = Named(new QPushButton(QStringLiteral("Sch&ließen"), this), "BSchliessen");
  // With auto-default off, Enter in the dialog does not press whichever of these buttons has
  // focus.
  for (QPushButton* b : {BSpeichern, BInsMemo, BSchliessen}) {
    b->setAutoDefault(false);
    buttons->addWidget(b);
  }
  layout->addLayout(buttons);
  // Saving needs at least one hole, and memo transfer also needs t of 6, because memo lines are
  // rows of six numbers.
  BSpeichern->setEnabled(holes_.total > 0);
  BInsMemo->setEnabled(t_ == 6 && holes_.total > 0);
  connect(BSpeichern, &QPushButton::clicked, this, &TFLuecken::BSpeichernClick);
  connect(BInsMemo, &QPushButton::clicked, this, &TFLuecken::BInsMemoClick);
  connect(BSchliessen, &QPushButton::clicked, this, &QDialog::close);
}

void TFLuecken::BSpeichernClick() {
  QString file = state_.prompter.SaveFileName(QStringLiteral("Lücken speichern"), Q(state_.folders.data.string()),
                                              QStringLiteral("Textdatei (*.txt)"), QString());
  if (file.isEmpty()) return;
  // A name typed without an ending gets ".txt"; a name with any other ending is kept as typed.
  if (QFileInfo(file).suffix().isEmpty()) file += QStringLiteral(".txt");
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // A fresh search with the larger cap replaces holes_, so the file can hold more holes than the
  // dialog lists.
  const kw::HoleList all = kw::FindHoles(input_, t_, bankersHit_, kMaxSavedHoles);
  // The file's first line is the headline of this fresh search, so its count matches the lines
  // that follow.
  std::vector<std::string> lines{kw::HoleHeadline(all, t_)};
  lines.reserve(all.first.size() + 1);
  for (kw::NumberSet hole : all.first) lines.push_back(kw::NumberText(hole));
  // An empty string from WriteFileAtomically means the file was written; any other text is the
  // message to show.
  const std::string error = kw::WriteFileAtomically(S(file), kw::EncodeMemoFile(lines));
  // The wait cursor is reset before an error message comes up, so the message box does not show
  // it.
  QApplication::restoreOverrideCursor();
  if (!error.empty()) state_.prompter.Error(Q(error));
}

void TFLuecken::BInsMemoClick() {
  // The same rule that disables the button, repeated for calls made directly to the slot.
  if (t_ != 6) return;
  QStringList lines;
  for (kw::NumberSet hole : holes_.first) {
    QStringList numbers;
    // Each hole becomes one line of its numbers, in the order kw::SortedNumbers returns them,
    // joined by commas.
    for (int x : kw::SortedNumbers(hole)) numbers << QString::number(x);
    lines << numbers.join(QLatin1Char(','));
  }
  emit RowsToMemo(lines);
}
