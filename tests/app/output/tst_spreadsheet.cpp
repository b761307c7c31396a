/*
 * Tests ExportGridToSpreadsheet, which writes a grid as an .xlsx named after the sheet into the
 * temp folder, hands it to openUrl and returns its path. Member reads single archive members
 * through the unzip tool and ColumnWidths pulls the widths out of the sheet XML, so the workbook
 * name, dimension, shared strings and layout can be checked. Later cases cover a second export
 * beside the first file, no program to open it, and a temp folder that cannot be written.
 */
#include <QProcess>
#include <QRegularExpression>
#include <QUrl>

#include "TestSupport.h"
#include "output/SpreadsheetExport.h"
#include "systems/RowFile.h"

namespace {

// One member of the .xlsx archive.
QString Member(const QString& xlsx, const QString& member) {
  QProcess p;
  // unzip -p prints the member to standard output; after 30 s without finishing the result is
  // empty.
  p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), xlsx, member});
  if (!p.waitForFinished(30000)) return {};
  return QString::fromUtf8(p.readAllStandardOutput());
}

// The column widths the sheet sets, by first column number.
QMap<int, double> ColumnWidths(const QString& sheetXml) {
  QMap<int, double> widths;
  // Matches only col elements whose attributes come in the order min, max, width; each width is
  // keyed by min.
  QRegularExpression col(QStringLiteral("<col min=\"(\\d+)\" max=\"\\d+\" width=\"([0-9.]+)\""));
  for (auto it = col.globalMatch(sheetXml); it.hasNext();) {
    const auto m = it.next();
    widths[m.captured(1).toInt()] = m.captured(2).toDouble();
  }
  return widths;
}

}  // namespace

class TestSpreadsheet : public QObject {
  Q_OBJECT
 private slots:
  void rowGridBecomesANamedSheet() {
    TestEnv env;
    QList<QUrl> opened;
    env.state->openUrl = [&opened](const QUrl& url) {
      opened << url;
      return true;
    };
    const kw::TextGrid grid = kw::MakeRowGrid({{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}, {13, 19, 25, 31, 37, 49}});
    // 5 is the layout; the title names both the file and the sheet.
    const QString file = ExportGridToSpreadsheet(*env.state, grid, QStringLiteral("Zufallsreihen"), 5);
    QCOMPARE(file, QString::fromStdString((env.state->folders.temp / "Zufallsreihen.xlsx").string()));
    QCOMPARE(opened, QList<QUrl>{QUrl::fromLocalFile(file)});
    QVERIFY(env.prompter.messages.isEmpty());

    QVERIFY(Member(file, QStringLiteral("xl/workbook.xml")).contains(QStringLiteral("<sheet name=\"Zufallsreihen\"")));
    const QString sheet = Member(file, QStringLiteral("xl/worksheets/sheet1.xml"));
    // A1:G4 is seven columns, the row label and six numbers, by four rows, the heading and three
    // rows.
    QVERIFY(sheet.contains(QStringLiteral("<dimension ref=\"A1:G4\"/>")));
    const QString strings = Member(file, QStringLiteral("xl/sharedStrings.xml"));
    // text + 1 drops the first blank, which the format's own blank after the > puts back, so "
    // Reihe" looks for "> Reihe</t>".
    for (const char* text : {" Reihe", " Zahl 1", " Zahl 6", " 49", " 13"})
      QVERIFY2(strings.contains(QStringLiteral("> %1</t>").arg(QLatin1String(text + 1))), text);
    // The heading is the first row: cell A1 holds the first shared string, " Reihe".
    QVERIFY(strings.indexOf(QStringLiteral(" Reihe")) < strings.indexOf(QStringLiteral(" Zahl 1")));
    // t="s" with value 0 makes A1 the first shared string.
    QVERIFY(sheet.contains(QRegularExpression(QStringLiteral("<c r=\"A1\" t=\"s\"><v>0</v></c>"))));

    // Layout 5 fits the seven columns; " Zahl 1" is wider than " 13".
    const QMap<int, double> widths = ColumnWidths(sheet);
    QCOMPARE(widths.keys(), (QList<int>{1, 2, 3, 4, 5, 6, 7}));
    QVERIFY(widths[2] >= 7.0);

    // A second export leaves the first (maybe still open) file alone.
    const QString second = ExportGridToSpreadsheet(*env.state, grid, QStringLiteral("Zufallsreihen"), 5);
    // The second export gets the suffix " (2)" instead of overwriting the first file.
    QVERIFY(second.endsWith(QStringLiteral("Zufallsreihen (2).xlsx")));
    QVERIFY(QFile::exists(file));
    // No .tmp file is left next to the export.
    QVERIFY(!QFile::exists(file + QStringLiteral(".tmp")));
  }

  void layoutThreeFitsTwoColumns() {
    TestEnv env;
    // 27 columns and 2 rows, so the dimension ends at column AA.
    kw::TextGrid grid(27, 2);
    for (int c = 0; c < 27; ++c) grid.At(0, c) = "Spalte " + std::to_string(c + 1);
    const QString file = ExportGridToSpreadsheet(*env.state, grid, QStringLiteral("4 Nachbarn"), 3);
    const QString sheet = Member(file, QStringLiteral("xl/worksheets/sheet1.xml"));
    // Layout 3 sets widths for the first two columns only.
    QCOMPARE(ColumnWidths(sheet).keys(), (QList<int>{1, 2}));
    QVERIFY(sheet.contains(QStringLiteral("<dimension ref=\"A1:AA2\"/>")));
    QVERIFY(Member(file, QStringLiteral("xl/workbook.xml")).contains(QStringLiteral("<sheet name=\"4 Nachbarn\"")));
  }

  void userLearnsWhereTheFileIsWhenNothingOpensIt() {
    TestEnv env;
    // openUrl reports failure, so the export tells the user where the file was saved.
    env.state->openUrl = [](const QUrl&) { return false; };
    const QString file = ExportGridToSpreadsheet(*env.state, kw::EmptyRowGrid(2), QStringLiteral("Tippreihen"), 5);
    QVERIFY(QFile::exists(file));
    QCOMPARE(env.prompter.messages.size(), 1);
    QCOMPARE(env.prompter.messages[0].kind, Prompter::Kind::Information);
    QCOMPARE(env.prompter.LastText(),
             QStringLiteral("Auf Ihrem Rechner ist kein Programm eingerichtet, das Excel-Tabellen (.xlsx) öffnet.\n\n"
                            "Ich habe die Tabelle gespeichert unter:\n") +
                 file);
  }

  void unwritableFolderIsReported() {
    TestEnv env;
    // A file takes the path where the temp folder should be, so the export cannot write there; it
    // returns an empty path and reports one error.
    env.state->folders.temp = env.state->folders.data / "datei";
    QFile blocker(QString::fromStdString(env.state->folders.temp.string()));
    QVERIFY(blocker.open(QIODevice::WriteOnly));  // a file where the folder should be
    blocker.close();
    QVERIFY(ExportGridToSpreadsheet(*env.state, kw::EmptyRowGrid(1), QStringLiteral("Tippreihen"), 5).isEmpty());
    QCOMPARE(env.prompter.messages.size(), 1);
    QCOMPARE(env.prompter.messages[0].kind, Prompter::Kind::Error);
  }
};

KW_QTEST_MAIN(TestSpreadsheet)
#include "tst_spreadsheet.moc"
