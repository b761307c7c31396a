// Every heading and every cell of the grids shows in full: no "2....", "100.0…" or "Spielschei".
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QToolButton>

#include "TestSupport.h"
#include "data/DrawHistory.h"
#include "data/TicketListing.h"
#include "evaluation/ResultFrames.h"
#include "evaluation/TFrameAuswertung.h"
#include "quotas/TFGQuoten.h"
#include "shell/Startup.h"
#include "shell/TFAuswertung.h"
#include "shell/TicketTabs.h"
#include "slipentry/TFEingabe2.h"
#include "slipentry/TfrSSchein.h"
#include "systems/TFSystemdetail.h"

namespace fs = std::filesystem;

namespace {

// Headings and cells of the view wider than their column, measured the way the style draws them:
// the cell text between the focus-frame margins and the grid line, the heading between the header
// margins. extraPadding is what a style sheet adds on both sides together.
QStringList Clipped(const QTableView* view, int extraPadding = 0) {
  QStringList out;
  const QAbstractItemModel* model = view->model();
  const QStyle* style = view->style();
  const int cellExtra = 2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1) +
                        (view->showGrid() ? 1 : 0) + extraPadding;
  const QFontMetrics cellMetrics(view->font());
  const QHeaderView* header = view->horizontalHeader();
  const QFontMetrics headMetrics(header->font());
  const int headExtra = 2 * style->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
  auto report = [&](const QString& where, const QString& text, int needs, int width) {
    out << QStringLiteral("%1 %2: \"%3\" needs %4, has %5").arg(view->objectName(), where, text).arg(needs).arg(width);
  };
  for (int c = 0; c < model->columnCount(); ++c) {
    if (view->isColumnHidden(c)) continue;
    const int width = view->columnWidth(c);
    bool anyCell = false;
    for (int r = 0; r < model->rowCount() && !anyCell; ++r) anyCell = !model->index(r, c).data().toString().isEmpty();
    const bool collapsed = width <= 5 && !anyCell;  // an empty column folded away on purpose, heading and all
    if (!header->isHidden() && !collapsed) {
      const QString heading = model->headerData(c, Qt::Horizontal).toString();
      int needs = 0;
      for (const QString& line : heading.split(QLatin1Char('\n'))) needs = std::max(needs, headMetrics.horizontalAdvance(line));
      if (!heading.isEmpty() && needs + headExtra > width) report(QStringLiteral("heading %1").arg(c), heading, needs + headExtra, width);
    }
    for (int r = 0; r < model->rowCount(); ++r) {
      const QString text = model->index(r, c).data().toString();
      if (text.isEmpty()) continue;
      const int needs = cellMetrics.horizontalAdvance(text) + cellExtra;
      if (needs > width) report(QStringLiteral("row %1 column %2").arg(r).arg(c), text, needs, width);
    }
  }
  return out;
}

// Labels whose text needs more room than they have.
QStringList ClippedLabels(const QWidget* window) {
  QStringList out;
  for (const QLabel* label : window->findChildren<QLabel*>()) {
    if (label->text().isEmpty() || !label->isVisibleTo(window) || !label->pixmap().isNull()) continue;
    const QSize needs = label->wordWrap() ? QSize(label->width(), label->heightForWidth(label->width()))
                                          : label->minimumSizeHint();
    if (needs.width() > label->width() || needs.height() > label->height())
      out << QStringLiteral("%1 \"%2\" needs %3x%4, has %5x%6")
                 .arg(label->objectName(), label->text())
                 .arg(needs.width())
                 .arg(needs.height())
                 .arg(label->width())
                 .arg(label->height());
  }
  return out;
}

void CopyDemo(TestEnv& env) {
  fs::copy_file(fs::path(KW_SHIPPED_DIR) / ".." / kw::kDemoTicketFileName,
                env.state->folders.program / kw::kDemoTicketFileName);
}

int SaturdayIndex(const TestEnv& env, int y, int m, int d) {
  return kw::FindDrawPosition(env.state->Day(DrawDay::Saturday).draws, kw::DateFromYmd(y, m, d)) - 1;
}

}  // namespace

class TestCellsFit : public QObject {
  Q_OBJECT
 private slots:
  // The demo tickets hold a jackpot on 22.08.2026 (6 + Superzahl in a system box); over thirteen
  // years they give the widest amounts and counts the result grids show.
  void resultGridsOfABigEvaluationShowEveryCell() {
    TestEnv env(true);
    PrepareDataFolder(*env.state);
    CopyDemo(env);
    TFAuswertung w(*env.state);
    w.resize(1024, 756);
    w.show();
    QVERIFY(w.ticketTabs->OpenDemoFile());
    TFrameAuswertung* frame = w.ticketTabs->ActiveFrame();
    QVERIFY(frame);
    QStringList clipped = Clipped(frame->g1);

    // The last draw on its own, then a period under each prize plan, then a few draws in detail.
    w.BAuswerten->click();
    const int last = w.ComboBSa->count() - 1;
    const int newPlan = SaturdayIndex(env, 2013, 5, 4), oldFrom = SaturdayIndex(env, 2000, 1, 8),
              oldTo = SaturdayIndex(env, 2013, 4, 27);
    QVERIFY(oldFrom > 0 && oldTo > oldFrom && newPlan == oldTo + 1);
    w.ComboVSa->setCurrentIndex(newPlan);
    w.ComboBSa->setCurrentIndex(last);
    w.BLosSa->click();
    w.ComboVSa->setCurrentIndex(oldFrom);
    w.ComboBSa->setCurrentIndex(oldTo);
    w.BLosSa->click();
    w.cbDetailSa->setChecked(true);
    w.ComboVSa->setCurrentIndex(last - 2);
    w.ComboBSa->setCurrentIndex(last);
    w.BLosSa->click();

    const QList<TFrameG2*> draws = frame->findChildren<TFrameG2*>();
    const QList<TFrameAuswGesamt*> periods = frame->findChildren<TFrameAuswGesamt*>();
    QCOMPARE(draws.size(), 4);
    QCOMPARE(periods.size(), 2);
    bool jackpot = false;
    for (TFrameG2* draw : draws) {
      // A tab fits its lines to their columns when it is shown.
      frame->PCG2->setCurrentWidget(draw->parentWidget());
      clipped << Clipped(draw->g2) << Clipped(draw->g3);
      const QAbstractItemModel* lines = draw->g2->model();
      for (int r = 0; r < lines->rowCount(); ++r)
        for (int c = 0; c < lines->columnCount(); ++c)
          if (lines->index(r, c).data().toString().size() >= 14) jackpot = true;  // millions
    }
    QVERIFY(jackpot);
    for (TFrameAuswGesamt* period : periods) {
      clipped << Clipped(period->g1) << Clipped(period->g2);
      // The summary and the lines keep their columns in line.
      for (int c = 0; c < period->g1->columnCount(); ++c) QCOMPARE(period->g1->columnWidth(c), period->g2->columnWidth(c));
    }
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QLatin1Char('\n'))));
  }

  void quotaWindowShowsEveryCellAndLabel() {
    TestEnv env(true);
    PrepareDataFolder(*env.state);
    TFGQuoten w(*env.state);
    w.show();
    // The grid pads its cells by 2 pixels on each side.
    QStringList clipped = Clipped(w.GSa, 4) + Clipped(w.GMi, 4) + ClippedLabels(w.PQuoten);
    // Each class edit shows its largest amount.
    const QStringList largest = {"99.999.999,99", "99.999.999,99", "9.999.999,99", "999.999,99",
                                 "99.999,99",     "9.999,99",      "999,99",       "999,99"};
    for (int k = 0; k < 8; ++k) {
      QLineEdit* edit = w.eq[std::size_t(k)];
      const int room = edit->width() - (edit->sizeHint().width() - edit->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 17);
      if (edit->fontMetrics().horizontalAdvance(largest[k]) > room) clipped << edit->objectName() + QStringLiteral(" ") + largest[k];
      if (k > 0) QVERIFY(w.eq[std::size_t(k - 1)]->geometry().right() < edit->geometry().left());
    }
    // No control of the entry row lies on another.
    QList<QWidget*> controls;
    for (QWidget* c : w.PQuoten->findChildren<QWidget*>())
      if (c->isVisibleTo(&w) && (qobject_cast<QLineEdit*>(c) || qobject_cast<QPushButton*>(c) || qobject_cast<QComboBox*>(c)))
        if (c->parentWidget() == w.PQuoten) controls << c;
    for (int i = 0; i < controls.size(); ++i)
      for (int j = i + 1; j < controls.size(); ++j)
        if (controls[i]->geometry().intersects(controls[j]->geometry()))
          clipped << controls[i]->objectName() + QStringLiteral(" lies on ") + controls[j]->objectName();
    QVERIFY(w.BHinzu->geometry().right() < w.width());
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QLatin1Char('\n'))));
  }

  // The slip tables after the demo tickets went through the slip entry, and its instruction.
  void slipTablesAndInstructionShowInFull() {
    TestEnv env(true);
    PrepareDataFolder(*env.state);
    CopyDemo(env);
    TFAuswertung main(*env.state);
    main.actEingabe->trigger();
    TFEingabe2* w = env.state->windows.eingabe;
    QVERIFY(w);
    w->show();
    env.prompter.fileNames << QString::fromStdString((env.state->folders.program / kw::kDemoTicketFileName).string());
    w->bsSkinSpeedButton4->click();
    QVERIFY(w->PC1->count() >= 6);
    for (TfrSSchein* slip : w->findChildren<TfrSSchein*>()) {
      w->PC1->setCurrentWidget(slip->parentWidget());
      slip->BGo->click();
      QVERIFY2(slip->Label2->height() >= slip->Label2->heightForWidth(slip->Label2->width()), "instruction cut off");
    }
    QVERIFY(w->GN->rowCount() > 0 && w->GS->rowCount() > 0);
    const QStringList clipped = Clipped(w->GN) + Clipped(w->GS);
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QLatin1Char('\n'))));
  }

  void systemDetailShowsEveryCell() {
    TestEnv env;
    TFSystemdetail w(*env.state);
    std::vector<int> numbers;
    for (int x = 34; x <= 49; ++x) numbers.push_back(x);
    w.ShowSlipSystem(21, numbers);  // 8008 rows
    const QStringList clipped = Clipped(w.GDetail);
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QLatin1Char('\n'))));
  }
};

KW_QTEST_MAIN(TestCellsFit)
#include "tst_cellsfit.moc"
