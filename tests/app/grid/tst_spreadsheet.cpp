/*
 * Checks the .xlsx export of text grids. ExportGridToSpreadsheet asks the prompter for a file
 * name, writes the workbook and passes the file to the state's openUrl hook. ExportEnv queues
 * save-dialog answers and records each URL the hook gets. Member pulls one XML part out of the
 * written archive through unzip, so tests can match the sheet, shared strings, workbook and styles
 * as text. The cases cover typed cells with German formats, column widths by layout, the question
 * before replacing a file, a cancelled dialog, no program to open the file, and refusals.
 */
#include <QProcess>
#include <QRegularExpression>
#include <QUrl>

#include "TestSupport.h"
#include "grid/SpreadsheetExport.h"
#include "systems/RowFile.h"

namespace {

// One member of the .xlsx archive.
QString Member(const QString& xlsx, const QString& member) {
  QProcess p;
  // "-p" writes the member's bytes to stdout; a run that does not finish within 30 seconds gives
  // an empty string.
  p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), xlsx, member});
  if (!p.waitForFinished(30000)) return {};
  return QString::fromUtf8(p.readAllStandardOutput());
}

// The column widths the sheet sets, by first column number.
QMap<int, double> ColumnWidths(const QString& sheetXml) {
  QMap<int, double> widths;
  // Only min is captured, so each width is keyed by the first column of its range.
  QRegularExpression col(QStringLiteral("<col min=\"(\\d+)\" max=\"\\d+\" width=\"([0-9.]+)\""));
  for (auto it = col.globalMatch(sheetXml); it.hasNext();) {
    const auto m = it.next();
    widths[m.captured(1).toInt()] = m.captured(2).toDouble();
  }
  return widths;
}

// The export's save dialog answers with this file, opening it is recorded.
struct ExportEnv {
  TestEnv env;
  QList<QUrl> opened;
  ExportEnv() {
    // Returning true reports the file as opened, so the export shows no message.
    env.state->openUrl = [this](const QUrl& url) {
      opened << url;
      return true;
    };
  }
  QString Answer(const QString& name) {
    const QString path = QString::fromStdString((env.state->folders.data / name.toStdString()).string());
    // The name is queued before the export opens its dialog; the full path is returned for
    // comparison.
    env.prompter.fileNames << path;
    return path;
  }
};

}  // namespace

class TestSpreadsheet : public QObject {
  Q_OBJECT
 private slots:
  void rowGridBecomesANamedSheetWhereTheUserSaysAndOpens() {
    ExportEnv e;
    const QString chosen = e.Answer(QStringLiteral("Meine Reihen.xlsx"));
    // Three rows give a heading plus three rows over columns A to G, hence A1:G4.
    const kw::TextGrid grid = kw::MakeRowGrid({{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}, {13, 19, 25, 31, 37, 49}});
    // The last argument picks layout 5.
    const QString file = ExportGridToSpreadsheet(*e.env.state, grid, QStringLiteral("Zufallsreihen"), 5);
    QCOMPARE(file, chosen);
    QCOMPARE(e.env.prompter.fileDialogTitles, QStringList{QStringLiteral("Excel-Export")});
    QCOMPARE(e.opened, QList<QUrl>{QUrl::fromLocalFile(file)});
    QVERIFY(e.env.prompter.messages.isEmpty());
    // No temporary file may be left beside the workbook.
    QVERIFY(!QFile::exists(file + QStringLiteral(".tmp")));

    QVERIFY(Member(file, QStringLiteral("xl/workbook.xml")).contains(QStringLiteral("<sheet name=\"Zufallsreihen\"")));
    const QString sheet = Member(file, QStringLiteral("xl/worksheets/sheet1.xml"));
    QVERIFY(sheet.contains(QStringLiteral("<dimension ref=\"A1:G4\"/>")));
    // The heading is text, the numbers are numbers.
    const QString strings = Member(file, QStringLiteral("xl/sharedStrings.xml"));
    QVERIFY(strings.contains(QStringLiteral("<t>Reihe</t>")));
    QVERIFY(strings.contains(QStringLiteral("<t>Zahl 1</t>")));
    // A1 refers to shared string 0, the heading "Reihe".
    QVERIFY(sheet.contains(QStringLiteral("<c r=\"A1\" t=\"s\"><v>0</v></c>")));
    // G4 is the last number of the third row, stored as a plain number with a style.
    QVERIFY(sheet.contains(QRegularExpression(QStringLiteral("<c r=\"G4\" s=\"\\d+\"><v>49</v></c>"))));

    // Layout 5 fits the seven columns; "Zahl 1" is wider than "13".
    const QMap<int, double> widths = ColumnWidths(sheet);
    QCOMPARE(widths.keys(), (QList<int>{1, 2, 3, 4, 5, 6, 7}));
    QVERIFY(widths[2] >= 7.0);
  }

  void amountsCountsAndDatesAreNumbersWithGermanFormats() {
    ExportEnv e;
    // The grid has 5 columns and 3 rows; row 2 only fills the amount column.
    kw::TextGrid grid(5, 3);
    const char* const heading[] = {"Datum", "6 Richtige", "Gewinn", "SPIEL 77", "Anmerkung"};
    for (int c = 0; c < 5; ++c) grid.At(0, c) = heading[c];
    grid.At(1, 0) = "09.10.2024";
    grid.At(1, 1) = "46.948.080";
    grid.At(1, 2) = "1.234,50\xC2\xA0\xE2\x82\xAC";
    grid.At(1, 3) = "0482910";
    grid.At(1, 4) = "\xE2\x89\x88 12,00\xC2\xA0\xE2\x82\xAC";
    grid.At(2, 2) = "0,00\xC2\xA0\xE2\x82\xAC";
    e.Answer(QStringLiteral("Auswertung.xlsx"));
    const QString file = ExportGridToSpreadsheet(*e.env.state, grid, QStringLiteral("Auswertung"), 5);
    QVERIFY(!file.isEmpty());
    const QString sheet = Member(file, QStringLiteral("xl/worksheets/sheet1.xml"));
    const QString styles = Member(file, QStringLiteral("xl/styles.xml"));
    const QString strings = Member(file, QStringLiteral("xl/sharedStrings.xml"));
    // The number format of a cell: its style's numFmtId, then that format's code.
    auto formatOf = [&](const QString& cell) {
      const auto c = QRegularExpression(QStringLiteral("<c r=\"%1\" s=\"(\\d+)\"><v>").arg(cell)).match(sheet);
      if (!c.hasMatch()) return QString();
      const auto xfs = styles.section(QStringLiteral("<cellXfs"), 1).section(QStringLiteral("</cellXfs>"), 0, 0);
      const QStringList xf = xfs.split(QStringLiteral("<xf "));
      const QString id = QRegularExpression(QStringLiteral("numFmtId=\"(\\d+)\""))
                             .match(xf.value(c.captured(1).toInt() + 1)).captured(1);
      return QRegularExpression(QStringLiteral("<numFmt numFmtId=\"%1\" formatCode=\"([^\"]*)\"").arg(id))
          .match(styles).captured(1);
    };
    // Numbers are written with a decimal point whatever the C library's locale says.
    QVERIFY2(sheet.contains(QRegularExpression(QStringLiteral("<c r=\"C2\" s=\"\\d+\"><v>1234.5</v></c>"))), qPrintable(sheet));
    QCOMPARE(formatOf(QStringLiteral("C2")), QStringLiteral("#,##0.00 &quot;€&quot;"));
    QVERIFY(sheet.contains(QRegularExpression(QStringLiteral("<c r=\"C3\" s=\"\\d+\"><v>0</v></c>"))));
    // Thousands separators are removed, so the count becomes an integer with a grouping format.
    QVERIFY(sheet.contains(QRegularExpression(QStringLiteral("<c r=\"B2\" s=\"\\d+\"><v>46948080</v></c>"))));
    QCOMPARE(formatOf(QStringLiteral("B2")), QStringLiteral("#,##0"));
    QVERIFY(sheet.contains(QRegularExpression(QStringLiteral("<c r=\"A2\" s=\"\\d+\"><v>45574</v></c>"))));
    QCOMPARE(formatOf(QStringLiteral("A2")), QStringLiteral("DD.MM.YYYY"));
    // A SPIEL 77 number stays text; an estimate is a number whose format keeps its mark.
    QVERIFY(sheet.contains(QRegularExpression(QStringLiteral("<c r=\"D2\" t=\"s\">"))));
    QVERIFY(strings.contains(QStringLiteral("<t>0482910</t>")));
    QVERIFY(sheet.contains(QRegularExpression(QStringLiteral("<c r=\"E2\" s=\"\\d+\"><v>[0-9.]+</v></c>"))));
    QCOMPARE(formatOf(QStringLiteral("E2")), QStringLiteral("&quot;≈ &quot;#,##0.00 &quot;€&quot;"));
    // One width for each of the five columns, and none written with a decimal comma.
    QCOMPARE(ColumnWidths(sheet).size(), 5);
    QVERIFY(!sheet.contains(QRegularExpression(QStringLiteral("width=\"\\d+,"))));
  }

  void nameWithoutSuffixAsksBeforeReplacingAndCancelWritesNothing() {
    ExportEnv e;
    const QString existing = e.Answer(QStringLiteral("Quoten.xlsx"));
    QFile f(existing);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("alt");
    f.close();
    // chopped(5) drops ".xlsx"; the export adds the suffix again and then finds the existing file.
    e.env.prompter.fileNames = {existing.chopped(5)};  // typed without ".xlsx"
    // Answering No returns an empty string, keeps the old content "alt" and opens nothing.
    e.env.prompter.answers = {Prompter::Answer::No};
    QVERIFY(ExportGridToSpreadsheet(*e.env.state, kw::EmptyRowGrid(1), QStringLiteral("Quoten"), 5).isEmpty());
    QCOMPARE(e.env.prompter.LastText(),
             QStringLiteral("Die Datei \"%1\" gibt es schon.\n\nMöchten Sie sie ersetzen?").arg(existing));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("alt"));
    f.close();
    QVERIFY(e.opened.isEmpty());

    e.env.prompter.fileNames = {existing.chopped(5)};
    e.env.prompter.answers = {Prompter::Answer::Yes};
    // Answering Yes replaces the file and returns its full path.
    QCOMPARE(ExportGridToSpreadsheet(*e.env.state, kw::EmptyRowGrid(1), QStringLiteral("Quoten"), 5), existing);
    QVERIFY(Member(existing, QStringLiteral("xl/workbook.xml")).contains(QStringLiteral("<sheet name=\"Quoten\"")));

    const int before = e.env.prompter.messages.size();
    // The queued name was used up by the previous call, so the dialog comes back empty and counts
    // as cancelled.
    QVERIFY(ExportGridToSpreadsheet(*e.env.state, kw::EmptyRowGrid(1), QStringLiteral("Quoten"), 5).isEmpty());
    QCOMPARE(e.env.prompter.messages.size(), before);  // cancelled: nothing said, nothing opened
    QCOMPARE(e.opened.size(), 1);
  }

  void layoutThreeFitsTwoColumns() {
    ExportEnv e;
    e.Answer(QStringLiteral("n.xlsx"));
    // 27 columns and 2 rows; the 27th column is AA.
    kw::TextGrid grid(27, 2);
    for (int c = 0; c < 27; ++c) grid.At(0, c) = "Spalte " + std::to_string(c + 1);
    grid.At(1, 26) = "x";
    const QString file = ExportGridToSpreadsheet(*e.env.state, grid, QStringLiteral("4 Nachbarn"), 3);
    const QString sheet = Member(file, QStringLiteral("xl/worksheets/sheet1.xml"));
    // Layout 3 sets widths for the first two columns only.
    QCOMPARE(ColumnWidths(sheet).keys(), (QList<int>{1, 2}));
    QVERIFY(sheet.contains(QStringLiteral("<dimension ref=\"A1:AA2\"/>")));
    QVERIFY(Member(file, QStringLiteral("xl/workbook.xml")).contains(QStringLiteral("<sheet name=\"4 Nachbarn\"")));
  }

  void userLearnsWhereTheFileIsWhenNothingOpensIt() {
    ExportEnv e;
    // The hook reports that nothing could open the file, so the export gives an information
    // message ending with the path.
    e.env.state->openUrl = [](const QUrl&) { return false; };
    e.Answer(QStringLiteral("Tippreihen.xlsx"));
    const QString file = ExportGridToSpreadsheet(*e.env.state, kw::EmptyRowGrid(2), QStringLiteral("Tippreihen"), 5);
    QVERIFY(QFile::exists(file));
    QCOMPARE(e.env.prompter.messages.size(), 1);
    QCOMPARE(e.env.prompter.messages[0].kind, Prompter::Kind::Information);
    QCOMPARE(e.env.prompter.LastText(),
             QStringLiteral("Auf Ihrem Rechner ist kein Programm eingerichtet, das Excel-Tabellen (.xlsx) öffnet.\n\n"
                            "Ich habe die Tabelle gespeichert unter:\n") +
                 file);
  }

  void refusalsHaveTheirOwnMessages() {
    {
      ExportEnv e;
      const QString file = e.Answer(QStringLiteral("lang.xlsx"));
      kw::TextGrid grid = kw::EmptyRowGrid(2);
      // D3 is row 2, column 3 counted from zero; 40000 characters exceed the 32,767-character
      // limit for one cell, so the export refuses with an error and writes no file.
      grid.At(2, 3) = std::string(40000, 'x');
      QVERIFY(ExportGridToSpreadsheet(*e.env.state, grid, QStringLiteral("Tippreihen"), 5).isEmpty());
      QCOMPARE(e.env.prompter.messages.size(), 1);
      QCOMPARE(e.env.prompter.messages[0].kind, Prompter::Kind::Error);
      QVERIFY(e.env.prompter.LastText().startsWith(QStringLiteral("Die Zelle D3 enthält mehr als 32.767 Zeichen")));
      QVERIFY(!QFile::exists(file));
      QVERIFY(e.opened.isEmpty());
    }
    {
      ExportEnv e;
      // The folder "fehlt" does not exist, so writing fails with one error message and nothing is
      // opened.
      e.env.prompter.fileNames << QString::fromStdString((e.env.state->folders.data / "fehlt" / "T.xlsx").string());
      QVERIFY(ExportGridToSpreadsheet(*e.env.state, kw::EmptyRowGrid(1), QStringLiteral("Tippreihen"), 5).isEmpty());
      QCOMPARE(e.env.prompter.messages.size(), 1);
      QCOMPARE(e.env.prompter.messages[0].kind, Prompter::Kind::Error);
      QVERIFY(e.opened.isEmpty());
    }
  }
};

KW_QTEST_MAIN(TestSpreadsheet)
#include "tst_spreadsheet.moc"
