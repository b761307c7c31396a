/*
 * Tests the online play window: rows handed to HandRowsToOnlinePlay become slips of twelve boxes,
 * each with a tab, a checked list entry and a frame, and the cost label follows every draw and
 * lottery choice. Before any cart opens, bsSkinButton1Click checks the agency settings, the weekly
 * limit and the connection, in that order, and refuses addresses of other schemes. OnlineEnv fixes
 * the date and records every URL instead of opening it, so slips and addresses can be compared
 * without a browser. Imported slip numbers and rows with bad numbers are covered as well.
 */
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTabWidget>
#include <QTableView>

#include "TestSupport.h"
#include "online/TFOnlineSpiel.h"
#include "settings/TFOptionen.h"
#include "systems/RowFile.h"

namespace {

// Wraps a TestEnv with no pause between slips, a fixed date and an openUrl that only records.
struct OnlineEnv {
  TestEnv env;
  QList<QUrl> opened;
  OnlineEnv(int isoWeekday = 1) {
    env.state->onlineSlipPauseMs = 0;
    // isoWeekday picks the day in the week of 14.12.2026: 1 gives that Monday, 4 the Thursday
    // 17.12.
    env.state->today = [isoWeekday] { return QDate(2026, 12, 13 + isoWeekday); };  // 14.12.2026 is a Monday
    // Captures this, so an OnlineEnv must outlive every window that may open a URL through it.
    env.state->openUrl = [this](const QUrl& url) {
      opened << url;
      return true;
    };
  }
  AppState& state() { return *env.state; }
  // Writes the agency host, affiliate prefix and marketing code to the ini file the window reads.
  void ConfigureAgency() {
    QSettings ini(env.state->IniPath(), QSettings::IniFormat);
    ini.setValue(QStringLiteral("Online/AgencyHost"), QStringLiteral("www.agency.example"));
    ini.setValue(QStringLiteral("Online/AffiliatePrefix"), QStringLiteral("https://go.example/?u="));
    ini.setValue(QStringLiteral("Online/MarketingCode"), QStringLiteral("KW"));
  }
};

// Row i holds 1+i%40 to 6+i%40, six distinct numbers no higher than 45, so every row is valid; row
// 26 (i = 25) is 26 to 31.
kw::TextGrid Rows(int count) {
  std::vector<kw::Row6> rows;
  for (int i = 0; i < count; ++i) rows.push_back({1 + i % 40, 2 + i % 40, 3 + i % 40, 4 + i % 40, 5 + i % 40, 6 + i % 40});
  return kw::MakeRowGrid(rows);
}

// The cost label ends in a no-break space and the euro sign.
const QString kEuro = QStringLiteral("\u00A0€");

}  // namespace

class TestOnlineSpiel : public QObject {
  Q_OBJECT
 private slots:
  void rowsBecomeSlipsOfTwelve() {
    OnlineEnv e(4);  // Thursday
    TFOnlineSpiel w(e.state());
    QCOMPARE(w.windowTitle(), QStringLiteral("Kugelwerk 4.5.0.0 - online spielen"));
    QVERIFY(!w.Gr1->isEnabled());
    kw::TextGrid grid = Rows(26);
    // Clearing the first number of row 5 leaves 25 rows, which fill slips of 12, 12 and 1.
    grid.At(5, 1).clear();  // skipped, takes no box
    QCOMPARE(w.HandRowsToOnlinePlay(grid), 3);
    QVERIFY(w.Gr1->isEnabled());
    QCOMPARE(w.PC1->count(), 3);
    QCOMPARE(w.l1->count(), 3);
    for (int k = 1; k <= 3; ++k) {
      QCOMPARE(w.PC1->tabText(k - 1), QStringLiteral("Schein %1").arg(k));
      QCOMPARE(w.l1->item(k - 1)->text(), QStringLiteral("Schein %1").arg(k));
      QCOMPARE(w.l1->item(k - 1)->checkState(), Qt::Checked);
      TFrameOnlineSpiel* frame = w.findChild<TFrameOnlineSpiel*>(QStringLiteral("frSchein%1").arg(k));
      QVERIFY(frame);
      QCOMPARE(frame->ENummer->text(), QString::fromStdString(w.Slips()[std::size_t(k - 1)].number));
      // Index 1 is the Saturday draw, the next one after a Thursday.
      QCOMPARE(frame->RGV->ItemIndex(), 1);  // "Sa" on a Thursday
    }
    const QAbstractItemModel* model = w.Frame(1)->G1->model();
    QCOMPARE(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral(" Z1"));
    QCOMPARE(model->index(4, 1).data().toString(), QStringLiteral("6"));
    // With row 5 skipped, the fifth box takes row 6, whose numbers are 6 to 11.
    QCOMPARE(w.Slips()[0].boxes[4], (std::array<int, 6>{6, 7, 8, 9, 10, 11}));  // row 5 was skipped
    QCOMPARE(w.Slips()[2].boxes[0], (std::array<int, 6>{26, 27, 28, 29, 30, 31}));
    // 30,60 traced: 3 slips at 0,20 give 0,60 and 25 rows at 1,20 give 30,00.
    QCOMPARE(w.LKosten->text(), QStringLiteral("Kosten: 30,60") + kEuro);  // 3 x 0,20 + 25 x 1,20

    // A later hand-off adds slips; on a Wednesday all slips get "Mi".
    e.state().today = [] { return QDate(2026, 12, 16); };
    QCOMPARE(w.HandRowsToOnlinePlay(Rows(1)), 1);
    QCOMPARE(w.PC1->count(), 4);
    // The new day also changes the draw of slips already shown, not only of the added one.
    QCOMPARE(w.Frame(1)->RGV->ItemIndex(), 0);
    QCOMPARE(w.Frame(4)->RGV->ItemIndex(), 0);
  }

  void costFollowsEveryChoice() {
    OnlineEnv e;
    TFOnlineSpiel w(e.state());
    w.HandRowsToOnlinePlay(Rows(12));
    w.RGV->Item(2)->click();  // Mi/Sa
    // B77 sets SPIEL 77 in every slip's frame.
    w.B77->click();
    w.BGS->click();
    QCOMPARE(w.LKosten->text(), QStringLiteral("Kosten: 39,00") + kEuro);
    QVERIFY(w.Frame(1)->cb77->isChecked());
    w.B77->click();  // and off again
    QVERIFY(!w.Frame(1)->cb77->isChecked());
    // Turning SPIEL 77 off lowers 39,00 to 34,00, so it costs 5,00 on this slip; SUPER 6 then adds
    // 2,50.
    QCOMPARE(w.LKosten->text(), QStringLiteral("Kosten: 34,00") + kEuro);
    w.Frame(1)->cb6->click();
    QCOMPARE(w.LKosten->text(), QStringLiteral("Kosten: 36,50") + kEuro);
    w.l1->item(0)->setCheckState(Qt::Unchecked);
    // An unchecked slip costs nothing, and the only slip here is unchecked.
    QCOMPARE(w.LKosten->text(), QStringLiteral("Kosten: 0,00") + kEuro);

    const std::string before = w.Slips()[0].number;
    // "Neu" draws a new slip number and shows it in ENummer.
    w.Frame(1)->bsSkinSpeedButton1->click();  // "Neu"
    QCOMPARE(w.Frame(1)->ENummer->text(), QString::fromStdString(w.Slips()[0].number));
    QVERIFY(w.Slips()[0].number != before);
    w.cbDauer->click();
    QVERIFY(w.Slips()[0].standing);
  }

  void weeklyLimitAgencyAndConnectionBeforeAnythingOpens() {
    OnlineEnv e;
    TFOnlineSpiel w(e.state());
    // Five slips, 60 rows on both draws, SPIEL 77 and SUPER 6 on four, Glücksspirale on all: 200,00 €.
    w.HandRowsToOnlinePlay(Rows(60));
    w.RGV->Item(2)->click();
    w.B77->click();
    w.B6->click();
    w.BGS->click();
    w.Frame(5)->cb77->click();
    w.Frame(5)->cb6->click();
    QCOMPARE(w.LKosten->text(), QStringLiteral("Kosten: 200,00") + kEuro);

    // Without an agency the user is told what to configure.
    QVERIFY(!w.bsSkinButton1Click());
    // Without an agency this refusal comes first, before the limit or the connection is checked.
    QCOMPARE(e.env.prompter.LastText(), QString::fromStdString(kw::NoAgencyConfiguredMessage()));
    e.ConfigureAgency();
    QVERIFY(!w.bsSkinButton1Click());  // 200,00 € passes the limit, but there is no connection
    QCOMPARE(e.env.prompter.LastText(),
             QStringLiteral("Für das Online-Spiel muss eine Verbindung zum Internet bestehen.\n\nIch muss abbrechen."));

    // At 205,00 the limit message comes though there is still no connection, so the limit is
    // checked before the connection and 200,00 itself is allowed.
    w.Frame(5)->cb77->click();  // 205,00 €
    QVERIFY(!w.bsSkinButton1Click());
    QCOMPARE(e.env.prompter.LastText(),
             QStringLiteral("Das wöchentliche Einsatzlimit für das Online-Spiel liegt bei 200,00%1. Ihr Tipp würde "
                            "205,00%1 kosten und damit das Einsatzlimit übersteigen.\n\nIch muss abbrechen.")
                 .arg(kEuro));
    QCOMPARE(e.env.prompter.messages.last().kind, Prompter::Kind::Information);
    // None of the refusals opened a URL.
    QVERIFY(e.opened.isEmpty());
  }

  void everyCheckedSlipOpensItsCart() {
    OnlineEnv e;
    e.ConfigureAgency();
    e.state().isOnline = [] { return true; };
    TFOnlineSpiel w(e.state());
    w.HandRowsToOnlinePlay(Rows(30));
    // Unchecking the second of three slips (12, 12 and 6 rows) leaves slips 1 and 3, opened in
    // that order.
    w.l1->item(1)->setCheckState(Qt::Unchecked);
    QVERIFY(w.bsSkinButton1Click());
    QCOMPARE(e.opened.size(), 2);
    const kw::OnlineAgencyConfig config{"www.agency.example", "https://go.example/?u=", "", "KW"};
    QCOMPARE(e.opened[0], QUrl(QString::fromStdString(kw::OnlineSlipAddress(w.Slips()[0], config))));
    QCOMPARE(e.opened[1], QUrl(QString::fromStdString(kw::OnlineSlipAddress(w.Slips()[2], config))));
    // The cart address is percent-encoded inside the prefix, so its ampersands appear as %26.
    QVERIFY(e.opened[1].toString().contains(QStringLiteral("%26kasten7%26kasten8")));
    QVERIFY(w.LHinweis->text().contains(QStringLiteral("www.agency.example")));
  }

  // A crafted prefix in optionen.ini makes no file or share address that the desktop would open.
  void aPrefixOfAnotherSchemeIsRefused() {
    OnlineEnv e;
    e.ConfigureAgency();
    // The prefix is overwritten after ConfigureAgency, so host and code stay set and only the
    // scheme is wrong.
    QSettings(e.env.state->IniPath(), QSettings::IniFormat)
        .setValue(QStringLiteral("Online/AffiliatePrefix"), QStringLiteral("file:///etc/passwd#"));
    e.state().isOnline = [] { return true; };
    TFOnlineSpiel w(e.state());
    w.HandRowsToOnlinePlay(Rows(30));
    QVERIFY(!w.bsSkinButton1Click());
    QVERIFY(e.opened.isEmpty());
    // Exactly one message: the refusal naming the address.
    QCOMPARE(e.env.prompter.Texts().size(), 1);
    QVERIFY(e.env.prompter.LastText().startsWith(QStringLiteral("Die Adresse \"file:///etc/passwd#")));
    QVERIFY(e.env.prompter.LastText().endsWith(
        QStringLiteral("Ich öffne nur Web-Adressen, die mit http:// oder https:// beginnen.\n\nIch breche ab.")));
  }

  void importedSlipNumbersReplaceTheRandomOnes() {
    OnlineEnv e;
    TFOnlineSpiel w(e.state());
    // 8 columns and 26 rows: heading row 0, 25 rows of numbers in columns 1 to 6, slip numbers in
    // column 7.
    kw::TextGrid grid(8, 26);
    for (int r = 1; r < 26; ++r)
      for (int c = 1; c <= 6; ++c) grid.At(r, c) = std::to_string(r % 40 + c);
    // Rows 1 and 13 each start a slip, so their numbers name slips 1 and 2; row 25 starts slip 3
    // and has none.
    grid.At(1, 7) = "1111111";
    grid.At(13, 7) = "2222222";
    // The true argument takes the slip numbers from column 7.
    QCOMPARE(w.HandRowsToOnlinePlay(grid, true), 3);
    QCOMPARE(w.Frame(1)->ENummer->text(), QStringLiteral("1111111"));
    QCOMPARE(w.Frame(2)->ENummer->text(), QStringLiteral("2222222"));
    QCOMPARE(w.Slips()[1].number, std::string("2222222"));
    // The third slip's first row has no number: it keeps a random one.
    QVERIFY(QRegularExpression(QStringLiteral("^[1-9][0-9]{6}$")).match(w.Frame(3)->ENummer->text()).hasMatch());
    QVERIFY(w.Slips()[2].number != "1000000");
  }

  void badRowsAreNamed() {
    OnlineEnv e;
    TFOnlineSpiel w(e.state());
    kw::TextGrid grid = Rows(3);
    // Row 2 gets 50 in its sixth column, above the range of 1 to 49.
    grid.At(2, 6) = "50";
    QCOMPARE(w.HandRowsToOnlinePlay(grid), 0);
    QCOMPARE(e.env.prompter.LastText(),
             QStringLiteral("Die Reihe 2 lässt sich nicht online spielen: „50“ ist keine Zahl von 1 bis 49.\n\nIch breche ab."));
    // One bad row rejects the whole hand-off: no slip is made.
    QCOMPARE(w.PC1->count(), 0);
  }
};

KW_QTEST_MAIN(TestOnlineSpiel)
#include "tst_onlinespiel.moc"
