/*
 * Builds and runs the main evaluation window. The left column holds day tabs with the Wednesday
 * and Saturday draw lists, a 7 x 7 number panel with Superzahl, SPIEL 77 and SUPER 6 fields, and a
 * news box. The right column holds the per-day evaluation controls and the tabs of opened ticket
 * files. The constructor builds menus and widgets, loads both days' draws into the shared AppState
 * and fills the lists, then attaches TicketTabs and an EvaluationController, which do the
 * evaluating. The number panel keeps its state in panel_; changes to it are followed by
 * RefreshPanelLooks, and resetting or replacing it emits PanelReset. Draws entered by hand go
 * through AddDraw and SaveDraw, which check the day's files on disk before writing.
 */
#include "shell/TFAuswertung.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <string_view>
#include <QFileInfo>
#include <QGuiApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QSettings>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include "common/AppState.h"
#include "common/Prompter.h"
#include "common/WidgetSupport.h"
#include "online/Download.h"
#include "analysis/TFAnalyse.h"
#include "generator/TFGenerator.h"
#include "help/HelpTopics.h"
#include "help/HelpWindow.h"
#include "import/TFImport1.h"
#include "quotas/TFGQuoten.h"
#include "shell/Startup.h"
#include "online/NewsPanel.h"
#include "online/OpenExternal.h"
#include "online/TFAktuell.h"
#include "shell/TFKal.h"
#include "online/TFNeueVersion.h"
#include "shell/TFInfo.h"
#include "shell/TicketTabs.h"
#include "syndicate/Statement.h"
#include "syndicate/Syndicates.h"
#include "evaluation/EvaluationController.h"
#include "evaluation/TFrameAuswertung.h"
#include "systems/FNueberK.h"
#include "slipentry/TFEingabe2.h"
#include "systems/TFSystemdetail.h"
#include "tipcenter/FTippshow1.h"
#include "statistics/TFStatistik1.h"
#include "printing/TFNDruck.h"

namespace {

// A list of every draw ("3698: 22.08.2026") takes its width from the longest such text, not from
// measuring thousands of items when it is first shown.
void FitDrawCombo(QComboBox* combo) {
  // Sizing by minimum content length means the combo never has to measure its items.
  combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  // The sample string only supplies a character count: its 17 characters become the minimum
  // content length, with room left for an icon.
  combo->setMinimumContentsLength(static_cast<int>(std::string_view("99999: 00.00.0000").size()));
}

const char* const kResultsPageUrl = "https://www.lotto.de/lotto-6aus49/lottozahlen";

// The desktop's icon where its theme has one, otherwise our own picture.
QIcon ToolIcon(const char* themeName, const char* ownName) {
  // The own icon is always built because fromTheme needs it as the fallback when the theme lacks
  // the name; a null themeName skips the theme lookup and uses the own icon directly.
  const QIcon own(QStringLiteral(":/icons/%1.png").arg(QLatin1String(ownName)));
  return themeName ? QIcon::fromTheme(QLatin1String(themeName), own) : own;
}

// Style sheet for one of the 49 number buttons: red for a selected number, blue for the
// Zusatzzahl, and a light neutral face for any other look.
QString LookStyle(kw::NumberLook look) {
  switch (look) {
    case kw::NumberLook::Selected:
      return QStringLiteral("QPushButton{background:#C0392B;color:white;border:1px solid #7B241C;}");
    case kw::NumberLook::Zusatzzahl:
      return QStringLiteral("QPushButton{background:#2E86DE;color:white;border:1px solid #1B4F72;}");
    default:
      return QStringLiteral("QPushButton{background:#F7F3F7;color:black;border:1px solid #B0B0B0;}");
  }
}

// Short name stored in each number button's look property, so RefreshPanelLooks can tell whether
// the style sheet must be reapplied; any other look maps to normal, matching LookStyle.
const char* LookName(kw::NumberLook look) {
  switch (look) {
    case kw::NumberLook::Selected: return "selected";
    case kw::NumberLook::Zusatzzahl: return "zusatzzahl";
    default: return "normal";
  }
}

}  // namespace

TFAuswertung::TFAuswertung(AppState& state, QWidget* parent) : QMainWindow(parent), state_(state) {
  setObjectName(QStringLiteral("TFAuswertung"));
  // Registered in the shared state's window table at once, where other code holding the state can
  // reach this window.
  state_.windows.auswertung = this;

  // Menus come first and the number buttons last, because BuildNumberButtons places its buttons on
  // Panel1 and Panel2 and reads Tool1's height, and BuildLeftArea creates all three.
  BuildMenus();
  auto* central = new QWidget(this);
  auto* columns = new QHBoxLayout(central);
  columns->setContentsMargins(4, 4, 4, 4);
  auto* left = new QWidget(central);
  auto* right = new QWidget(central);
  BuildLeftArea(left);
  BuildRightArea(right);
  // Stretch 0 for the fixed-width left column and 1 for the right, so any extra window width goes
  // to the ticket area.
  columns->addWidget(left, 0);
  columns->addWidget(right, 1);
  setCentralWidget(central);
  BuildNumberButtons();

  // Draws: Saturday first, then Wednesday; a missing file may be downloaded.
  auto obtain = [this](const std::string& name, const std::string& question) {
    // Called by the loaders for a missing draw file: a declined question returns false before any
    // download is tried.
    if (!state_.prompter.Confirm(Q(question))) return false;
    return !DownloadDataFile(state_, name);
  };
  // Each report collects its loader's errors and notices; they are shown only after both days are
  // loaded, with Saturday's first.
  kw::DrawLoadReport saturday, wednesday;
  state_.Day(DrawDay::Saturday).draws = kw::LoadSaturdayDraws(state_.folders.data, obtain, &saturday);
  // loadedCount records how many draws came from the files; baseCount is taken from the Saturday
  // report only.
  state_.Day(DrawDay::Saturday).loadedCount = static_cast<int>(state_.Day(DrawDay::Saturday).draws.size());
  state_.Day(DrawDay::Saturday).baseCount = saturday.baseCount;
  state_.Day(DrawDay::Wednesday).draws = kw::LoadWednesdayDraws(state_.folders.data, obtain, &wednesday);
  state_.Day(DrawDay::Wednesday).loadedCount = static_cast<int>(state_.Day(DrawDay::Wednesday).draws.size());
  // Records the state of both days' draw files, which SaveDraw later compares against through
  // CheckDrawFiles before it writes.
  state_.RecordDrawFiles(true);
  state_.RecordDrawFiles(false);
  for (const kw::DrawLoadReport* report : {&saturday, &wednesday}) {
    for (const std::string& error : report->errors) state_.prompter.Error(Q(error));
    for (const std::string& notice : report->notices) state_.prompter.Warning(Q(notice));
  }
  // Wednesday is filled and shown before Saturday, so the panel ends on the newest Saturday draw.
  // With no draws the index is -1, and ShowDraw leaves the panel untouched.
  FillWednesdayLists();
  ShowDraw(DrawDay::Wednesday, static_cast<int>(state_.Day(DrawDay::Wednesday).draws.size()) - 1);
  FillSaturdayLists();

  setWindowTitle(QStringLiteral("%1 %2").arg(QLatin1String(kAppTitle), QLatin1String(kVersionText)));
  resize(1024, 756);

  ShowDraw(DrawDay::Saturday, static_cast<int>(state_.Day(DrawDay::Saturday).draws.size()) - 1);
  // Both tab widgets start on the Saturday page; with the syncDay option, the handlers connected
  // in BuildRightArea keep them together afterwards.
  PCV->setCurrentIndex(kTabSamstag);
  PCV0->setCurrentIndex(kTabSamstag);
  // Mirrors the stored options into the news panel and the two detail checkboxes.
  SetNewsLoading(state_.options.loadNews);
  SetDetailMiChecked(state_.options.detailMi);
  SetDetailSaChecked(state_.options.detailSa);
  // This runs after resize because RestorePosition passes the window's current size when fitting
  // the saved spot onto a screen.
  RestorePosition();

  // TicketTabs takes over the ticket tab widget, the hint page shown while there are no tickets,
  // and both close buttons. The actions and buttons that need it are enabled only once it exists.
  ticketTabs = new TicketTabs(state_, PC2, p100, BKr1, BKr2, this);
  // The callback captures the TicketTabs pointer rather than this, so each syndicate change
  // refreshes the ticket listings.
  state_.syndicatesChanged = [tabs = ticketTabs] { tabs->RefreshListings(); };
  actOeffnen->setEnabled(true);
  connect(actOeffnen, &QAction::triggered, ticketTabs, &TicketTabs::OpenWithDialog);
  actDemo->setEnabled(true);
  connect(actDemo, &QAction::triggered, ticketTabs, &TicketTabs::OpenDemoFile);

  // The controller works against this window and the ticket tabs; every PanelReset calls its
  // ClearReuse.
  evaluation = new EvaluationController(state_, *this, *ticketTabs);
  connect(this, &TFAuswertung::PanelReset, evaluation, &EvaluationController::ClearReuse);
  // An evaluation requested by the panel through Sofort-Auswertung passes false, while the
  // Auswerten button passes true.
  connect(this, &TFAuswertung::PanelEvaluationRequested, evaluation, [this] { evaluation->BAuswertenClick(false); });
  // Each ticket tab opened later gets its result-tab close signals routed to the controller:
  // closing one result tab passes false, and closing all of them passes true.
  connect(ticketTabs, &TicketTabs::TicketTabOpened, evaluation, [this](TFrameAuswertung* frame) {
    connect(frame, &TFrameAuswertung::ResultTabClosed, evaluation, [this] { evaluation->ResultTabsClosed(false); });
    connect(frame, &TFrameAuswertung::AllResultTabsClosed, evaluation, [this] { evaluation->ResultTabsClosed(true); });
  });
  for (QWidget* w : std::initializer_list<QWidget*>{BAuswerten, BAktuellSa, BAktuellMi, BLosSa, BLosMi})
    w->setEnabled(true);
  // The buttons enabled just above were created disabled in BuildLeftArea and BuildRightArea; the
  // Stop buttons stay hidden and are not enabled here.
  connect(BAuswerten, &QPushButton::clicked, evaluation, [this] { evaluation->BAuswertenClick(true); });
  // The bool picks the day, false for Saturday and true for Wednesday, so one handler serves both
  // buttons; both Stop buttons share one handler that takes no day.
  connect(BAktuellSa, &QPushButton::clicked, evaluation, [this] { evaluation->BAktuellMiClick(false); });
  connect(BAktuellMi, &QPushButton::clicked, evaluation, [this] { evaluation->BAktuellMiClick(true); });
  connect(BLosSa, &QPushButton::clicked, evaluation, [this] { evaluation->BLosMiClick(false); });
  connect(BLosMi, &QPushButton::clicked, evaluation, [this] { evaluation->BLosMiClick(true); });
  connect(BStopSa, &QPushButton::clicked, evaluation, &EvaluationController::BStopMiClick);
  connect(BStopMi, &QPushButton::clicked, evaluation, &EvaluationController::BStopMiClick);
}

// --- building ----------------------------------------------------------------

void TFAuswertung::BuildMenus() {
  MM1 = Named(menuBar(), "MM1");
  bsSkinToolBar2 = Named(new QToolBar(QStringLiteral("Werkzeuge"), this), "bsSkinToolBar2");
  bsSkinToolBar2->setMovable(false);
  bsSkinToolBar2->setIconSize(QSize(28, 28));
  addToolBar(Qt::TopToolBarArea, bsSkinToolBar2);

  // themeName: the freedesktop name of a standard command; lottery commands only have our own icon.
  auto make = [this](QAction*& act, const char* name, const QString& caption, const QString& hint,
                     const char* themeName, const char* ownIcon) {
    // Creates one action. With an empty hint, the tooltip is the caption without its '&' marker,
    // so "&Inhalt..." shows "Inhalt...".
    act = new QAction(caption, this);
    act->setObjectName(QLatin1String(name));
    act->setToolTip(hint.isEmpty() ? QString(caption).remove(QLatin1Char('&')) : hint);
    act->setIcon(ToolIcon(themeName, ownIcon));
    act->setEnabled(false);  // enabled below once its window exists
  };
  make(actOeffnen, "actOeffnen", QStringLiteral("Spielschein-Datei ö&ffnen..."),
       QStringLiteral("Öffnen Sie die Reihen Ihrer gespeicherten Spielscheine"), "document-open", "open");
  make(actDemo, "actDemo", QStringLiteral("&Demo-Spielschein-Datei öffnen"), QStringLiteral("Demo-Spielschein laden"),
       nullptr, "slip");
  make(actImport, "actImport", QStringLiteral("Importieren..."), QString(), "document-import", "import");
  make(actEingabe, "actEingabe", QStringLiteral("Spielschein &eingeben..."),
       QStringLiteral("Spielschein-Center für die Eingabe Ihrer Spielscheine"), nullptr, "slip");
  make(actBeenden, "actBeenden", QStringLiteral("&Beenden"), QStringLiteral("Programm beenden"), "application-exit",
       "exit");
  make(actStatMi, "actStatMi", QStringLiteral("Für &Mittwochs-Ausspielungen"),
       QStringLiteral("Statistik für die Gewinnzahlen der Mittwochsziehungen"), nullptr, "statistics-wednesday");
  make(actStatSa, "actStatSa", QStringLiteral("Für &Samstags-Ausspielungen"),
       QStringLiteral("Statistik für die Gewinnzahlen der Samstagsziehungen"), nullptr, "statistics-saturday");
  make(actAnalyse, "actAnalyse", QStringLiteral("Spielreihen-&Analyse"),
       QStringLiteral("Analyse Ihrer Tipp-Reihen auf Trefferwahrscheinlichkeiten"), nullptr, "analysis");
  make(actTippCenter, "actTippCenter", QStringLiteral("Ti&pp-Center"), QStringLiteral("Tipp-Center mit über 250 Systemen"),
       nullptr, "tipcenter");
  make(actDruck, "actDruck", QStringLiteral("&Druck in Spielscheine"), QStringLiteral("Druck in Spielscheine"), nullptr,
       "slip-print");
  make(actSchemata, "actSchemata", QStringLiteral("&Schemata für Systemabwicklungen"),
       QStringLiteral("Schemata für Systemabwicklungen"), nullptr, "schemes");
  make(actGenerator, "actGenerator", QStringLiteral("Lottozahlen-&Generator"),
       QStringLiteral("Manipulierbarer Lottozahlgenerator"), nullptr, "generator");
  make(actNueberK, "actNueberK", QStringLiteral("&n über k - Formelberechnung"),
       QStringLiteral("Rechner für \"n über k\""), nullptr, "binomial");
  make(actKalender, "actKalender", QStringLiteral("&Kalender"), QStringLiteral("Kalender"), "x-office-calendar",
       "calendar");
  make(actEinstellungen, "actEinstellungen", QStringLiteral("&Einstellungen"), QStringLiteral("Programm-Einstellungen"),
       "preferences-system", "settings");
  make(actOnline, "actOnline", QStringLiteral("Online-&Aktualisierung"),
       QStringLiteral("Aktualisierung von Gewinnzahlen und -quoten"), nullptr, "online");
  make(actQuoten, "actQuoten", QStringLiteral("&Gewinnquoten einpflegen"), QStringLiteral("Gewinnquoten"), nullptr,
       "quotas");
  make(actTippgemeinschaften, "actTippgemeinschaften", QStringLiteral("&Tippgemeinschaften..."),
       QStringLiteral("Tippgemeinschaften mit ihren Mitspielern und Anteilen"), nullptr, "settings");
  make(actUpdate, "actUpdate", QStringLiteral("&Updateprüfung"), QString(), "system-software-update", "update");
  make(actInhalt, "actInhalt", QStringLiteral("&Inhalt..."), QString(), "help-contents", "help");
  make(actSuchen, "actSuchen", QStringLiteral("Suchen..."), QString(), "edit-find", "find");
  make(actInfo, "actInfo", QStringLiteral("&Info"), QString(), "help-about", "about");
  make(actRechner, "actRechner", QStringLiteral("Taschenrechner"), QStringLiteral("Taschenrechner"),
       "accessories-calculator", "calculator");
  make(actHilfe, "actHilfe", QStringLiteral("Programm-Hilfe"), QStringLiteral("Programm-Hilfe"), "help-contents", "help");
  make(actBild, "Image5", QStringLiteral("Kugelwerk im Netz"), QStringLiteral("Kugelwerk im Netz"), nullptr, "kugelwerk");
  // Every window of the program shows the lottery ball.
  QApplication::setWindowIcon(ProgramIcon());
  setWindowIcon(ProgramIcon());

  // actImport appears under Datei and Extras, and actUpdate under Extras and Hilfe. Each is a
  // single action, so enabling and connecting it once covers both entries.
  QMenu* datei = MM1->addMenu(QStringLiteral("&Datei"));
  datei->addAction(actOeffnen);
  datei->addAction(actDemo);
  datei->addAction(actImport);
  datei->addAction(actEingabe);
  datei->addSeparator();
  datei->addAction(actBeenden);
  QMenu* statistik = MM1->addMenu(QStringLiteral("&Statistik"));
  statistik->addAction(actStatMi);
  statistik->addAction(actStatSa);
  QMenu* tipps = MM1->addMenu(QStringLiteral("&Tipps && Tools"));
  tipps->addAction(actAnalyse);
  tipps->addAction(actTippCenter);
  tipps->addAction(actDruck);
  tipps->addAction(actSchemata);
  tipps->addAction(actGenerator);
  tipps->addAction(actNueberK);
  QMenu* extras = MM1->addMenu(QStringLiteral("E&xtras"));
  extras->addAction(actImport);
  extras->addAction(actKalender);
  extras->addAction(actEinstellungen);
  extras->addAction(actOnline);
  extras->addAction(actQuoten);
  extras->addAction(actTippgemeinschaften);
  extras->addAction(actUpdate);
  QMenu* hilfe = MM1->addMenu(QStringLiteral("&Hilfe"));
  hilfe->addAction(actInhalt);
  hilfe->addAction(actSuchen);
  hilfe->addAction(actUpdate);
  hilfe->addSeparator();
  hilfe->addAction(actInfo);

  for (QAction* a : {actBeenden, actOeffnen, actEingabe, actImport, actTippCenter, actDruck, actSchemata, actGenerator,
                     actAnalyse, actStatMi, actStatSa, actOnline, actQuoten, actKalender, actNueberK, actRechner,
                     actEinstellungen})
    bsSkinToolBar2->addAction(a);
  // The expanding spacer pushes the two actions added after it to the right end of the toolbar.
  auto* spacer = new QWidget(bsSkinToolBar2);
  spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  bsSkinToolBar2->addWidget(spacer);
  bsSkinToolBar2->addAction(actBild);
  bsSkinToolBar2->addAction(actHilfe);

  // Each action is enabled right where its slot is connected.
  actBeenden->setEnabled(true);
  connect(actBeenden, &QAction::triggered, this, &QWidget::close);
  actEinstellungen->setEnabled(true);
  // Settings are not opened here; the OptionsRequested signal leaves that to whatever is connected
  // to it.
  connect(actEinstellungen, &QAction::triggered, this, &TFAuswertung::OptionsRequested);
  actInhalt->setEnabled(true);
  connect(actInhalt, &QAction::triggered, this, [this] { ShowHelpTopic(state_, this, help::kContents); });
  actSuchen->setEnabled(true);
  connect(actSuchen, &QAction::triggered, this, [this] { ShowHelpSearch(state_, this); });
  actHilfe->setEnabled(true);
  connect(actHilfe, &QAction::triggered, this, [this] { ShowHelpTopic(state_, this, help::kMainWindow); });
  // Sets this window's context help to the same page the toolbar's help action opens.
  SetWindowHelpTopic(state_, this, help::kMainWindow);
  actInfo->setEnabled(true);
  connect(actInfo, &QAction::triggered, this, [this] {
    // The info dialog lives on the stack and runs modally, so it is destroyed as soon as exec
    // returns.
    TFInfo info(state_, this);
    info.exec();
  });
  // We have no web site of our own yet: the link shows only once an address is configured.
  actBild->setEnabled(true);
  actBild->setVisible(!state_.webSiteUrl.isEmpty());
  connect(actBild, &QAction::triggered, this, &TFAuswertung::Image5Click);

  // Windows made on first use: an existing one is brought back as it was.
  const std::pair<QAction*, std::function<void()>> windowEntries[] = {
      {actSchemata, [this] { OpenSystemDetail(state_, this); }},
      {actNueberK, [this] { OpenBinomialWindow(state_, this); }},
      {actTippgemeinschaften, [this] { OpenSyndicateWindow(state_, this); }},
      {actQuoten, [this] { OpenQuotaWindow(state_, this); }},
      {actTippCenter, [this] { OpenTipCenter(state_, this); }},
      {actStatSa, [this] { OpenStatistics(state_, DrawDay::Saturday, this); }},
      {actStatMi, [this] { OpenStatistics(state_, DrawDay::Wednesday, this); }},
      {actAnalyse, [this] { OpenAnalysisWindow(state_, this); }},
      {actDruck, [this] { OpenSlipPrinting(state_, this); }},
      {actGenerator, [this] { OpenGenerator(state_, this); }},
      {actEingabe, [this] { OpenSlipEntry(state_, this); }},
      {actImport, [this] { OpenImportWindow(state_, this); }},
      {actOnline, [this] { OpenOnlineUpdate(state_, this); }},
      {actKalender, [this] { OpenCalendar(state_, this); }},
  };
  // One table enables and connects each window action together, so none of these is enabled
  // without its slot.
  for (const auto& [action, open] : windowEntries) {
    action->setEnabled(true);
    connect(action, &QAction::triggered, this, open);
  }
  actUpdate->setEnabled(true);
  connect(actUpdate, &QAction::triggered, this, [this] { CheckForNewVersion(state_, false, this); });
}

void TFAuswertung::BuildLeftArea(QWidget* host) {
  auto* layout = new QVBoxLayout(host);
  layout->setContentsMargins(0, 0, 0, 0);
  Gr1 = Named(new QGroupBox(QStringLiteral("Veranstaltung wählen..."), host), "Gr1");
  auto* grLayout = new QVBoxLayout(Gr1);
  grLayout->setContentsMargins(0, 2, 0, 2);
  grLayout->setSpacing(2);

  BAufrufenA = Named(new QPushButton(QStringLiteral("Aufruf aktueller Gewinnzahlen"), Gr1), "BAufrufenA");
  connect(BAufrufenA, &QPushButton::clicked, this, &TFAuswertung::BAufrufenAClick);
  // The stretch before the link button and the 22 pixels after it push the button to the right
  // edge of the group.
  auto* linkRow = new QHBoxLayout;
  linkRow->addStretch();
  linkRow->addWidget(BAufrufenA);
  linkRow->addSpacing(22);
  grLayout->addLayout(linkRow);

  // Panel1: the day tabs with the draw lists (Tool1), the 7 x 7 numbers, the evaluation row (Tool2).
  Panel1 = Named(new QWidget(Gr1), "Panel1");
  // Panel1 is placed by absolute geometry, not by layouts. It is 56 + 30 + 234 = 320 pixels high,
  // with the draw tabs at the top, the number grid below them and the evaluation row at the
  // bottom.
  const int tool1Height = 56, tool2Height = 30;
  Panel1->setFixedSize(284, tool1Height + tool2Height + 234);
  Tool1 = Named(new QWidget(Panel1), "Tool1");
  Tool1->setGeometry(0, 0, 284, tool1Height);
  PCV0 = Named(new QTabWidget(Tool1), "PCV0");
  PCV0->setGeometry(0, 0, 284, tool1Height);
  auto makeDayTab = [this](const char* tabName, const QString& caption, QComboBox*& list, const char* listName,
                           QPushButton*& add, const char* addName, QPushButton*& save, const char* saveName) {
    // Builds one day tab of PCV0 with its draw list, add button and save button, writing the new
    // widgets into the referenced members; Mittwoch is added first and Samstag second.
    auto* tab = Named(new QWidget(PCV0), tabName);
    auto* row = new QHBoxLayout(tab);
    row->setContentsMargins(2, 2, 2, 2);
    list = Named(new QComboBox(tab), listName);
    list->setMaxVisibleItems(20);
    FitDrawCombo(list);
    add = Named(new QPushButton(QStringLiteral("+"), tab), addName);
    add->setToolTip(QStringLiteral("Neue Ausspielung hinzufügen"));
    add->setFixedWidth(26);
    save = Named(new QPushButton(QStringLiteral("Speichern"), tab), saveName);
    save->setToolTip(QStringLiteral("Gewinnzahlen der gewählten Ausspielung speichern"));
    row->addWidget(list, 1);
    row->addWidget(add);
    row->addWidget(save);
    PCV0->addTab(tab, caption);
  };
  makeDayTab("TabMi0", QStringLiteral("Mittwoch"), ComboNr1, "ComboNr1", BHinzuMi, "BHinzuMi", BSpeichernMi,
             "BSpeichernMi");
  makeDayTab("TabSa0", QStringLiteral("Samstag"), comboNr, "comboNr", BHinzuSa, "BHinzuSa", BSpeichernSa,
             "BSpeichernSa");
  // The panel belongs to the day of the left tab: switching shows that day's chosen draw, so a
  // save never takes the other day's numbers.
  connect(PCV0, &QTabWidget::currentChanged, this, [this] {
    const DrawDay day = LeftDay();
    const int index = Controls(day).drawList->currentIndex();
    // An index of -1 means the day's list has no entries, so the numbers and games are cleared
    // instead.
    if (index < 0) ClearPanelAndGames();
    else ShowDraw(day, index);
  });
  // activated fires only for user choices, so filling the lists in code does not move the panel.
  connect(comboNr, &QComboBox::activated, this, &TFAuswertung::comboNrCloseUp);
  connect(ComboNr1, &QComboBox::activated, this, &TFAuswertung::ComboNr1CloseUp);
  connect(BHinzuSa, &QPushButton::clicked, this, &TFAuswertung::BHinzuSaClick);
  connect(BHinzuMi, &QPushButton::clicked, this, &TFAuswertung::BHinzuMiClick);
  connect(BSpeichernSa, &QPushButton::clicked, this, &TFAuswertung::BSpeichernSaClick);
  connect(BSpeichernMi, &QPushButton::clicked, this, &TFAuswertung::BSpeichernMiClick);

  BDel = Named(new QPushButton(QStringLiteral("Zahlen löschen"), Panel1), "BDel");
  // x = 284 - 20 - 110 = 154 and y = 56 + 162 = 218, which aligns the button to the right with a
  // 20 pixel margin, just under the last row of numbers ending at 215.
  BDel->setGeometry(284 - 20 - 110, tool1Height + 162, 110, 22);
  connect(BDel, &QPushButton::clicked, this, &TFAuswertung::BDelClick);

  Tool2 = Named(new QWidget(Panel1), "Tool2");
  // Tool2 takes the bottom 30 + 52 = 82 pixels of Panel1, starting at y = 320 - 82 = 238.
  Tool2->setGeometry(0, Panel1->height() - tool2Height - 52, 284, tool2Height + 52);
  auto* evalRows = new QVBoxLayout(Tool2);
  evalRows->setContentsMargins(4, 2, 2, 2);
  auto* evalRow = new QHBoxLayout;
  BAuswerten = Named(new QPushButton(QStringLiteral("Auswerten"), Tool2), "BAuswerten");
  // Enabled in the constructor once the EvaluationController exists.
  BAuswerten->setEnabled(false);
  cbSofort = Named(new QCheckBox(QStringLiteral("Sofort-Auswertung"), Tool2), "cbSofort");
  LNachJederZahl = Named(new QLabel(QStringLiteral("nach jeder Zahl"), Tool2), "LNachJederZahl");
  evalRows->addWidget(BAuswerten, 0, Qt::AlignLeft);
  evalRows->addLayout(evalRow);
  evalRow->addWidget(cbSofort);
  evalRow->addWidget(LNachJederZahl);
  evalRow->addStretch();
  grLayout->addWidget(Panel1);

  // Panel2: Superzahl, SPIEL 77, SUPER 6
  Panel2 = Named(new QWidget(Gr1), "Panel2");
  // Panel2 is also placed by absolute geometry; BuildNumberButtons puts the Superzahl digit row at
  // its top, at y = 0.
  Panel2->setFixedSize(284, 52);
  auto* szLabel = new QLabel(QStringLiteral("Superzahl"), Panel2);
  szLabel->setGeometry(0, 3, 50, 16);
  QFont small = szLabel->font();
  small.setPointSize(7);
  szLabel->setFont(small);
  auto* l77 = new QLabel(QStringLiteral("SPIEL 77"), Panel2);
  l77->setGeometry(2, 28, 56, 20);
  E77 = Named(new QLineEdit(Panel2), "E77");
  E77->setGeometry(58, 28, 76, 22);
  auto* l6 = new QLabel(QStringLiteral("SUPER 6"), Panel2);
  l6->setGeometry(140, 28, 52, 20);
  E6 = Named(new QLineEdit(Panel2), "E6");
  E6->setGeometry(192, 28, 64, 22);
  BDel2 = Named(new QPushButton(QStringLiteral("×"), Panel2), "BDel2");
  BDel2->setToolTip(QStringLiteral("SPIEL 77, SUPER 6 und Superzahl löschen"));
  BDel2->setGeometry(260, 28, 22, 22);
  // Digits and spaces are accepted, and E77Change and E6Change then strip the spaces, so "12 34"
  // ends up as "1234".
  auto* digitsOnly = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9 ]*")), this);
  E77->setValidator(digitsOnly);
  E6->setValidator(digitsOnly);
  // The lengths match the game names: 7 digits for SPIEL 77 and 6 for SUPER 6.
  E77->setMaxLength(7);
  E6->setMaxLength(6);
  connect(E77, &QLineEdit::textChanged, this, &TFAuswertung::E77Change);
  connect(E6, &QLineEdit::textChanged, this, &TFAuswertung::E6Change);
  connect(BDel2, &QPushButton::clicked, this, &TFAuswertung::BDelallClick);
  grLayout->addWidget(Panel2);
  grLayout->addStretch();
  layout->addWidget(Gr1, 1);

  PQuoten = Named(new QGroupBox(QStringLiteral("Aktuelles (wenn online)"), host), "PQuoten");
  PQuoten->setFixedSize(284, 225);
  POffline = Named(new QLabel(PQuoten), "POffline");  // its text follows the news option
  // The static_cast is valid because POffline was created as a QLabel on the line above.
  static_cast<QLabel*>(POffline)->setWordWrap(true);
  POffline->setGeometry(8, 24, 268, 160);
  BAufrufen = Named(new QPushButton(QStringLiteral("Aufrufen"), PQuoten), "BAufrufen");
  BAufrufen->setGeometry(284 - 22 - 80, 225 - 30, 80, 24);
  BAufrufen->setEnabled(false);
  // NewsPanel drives the label and the Aufrufen button, which starts disabled.
  news = new NewsPanel(state_, PQuoten, static_cast<QLabel*>(POffline), BAufrufen);
  connect(news, &NewsPanel::OptionsRequested, this, &TFAuswertung::OptionsRequested);
  layout->addSpacing(15);
  layout->addWidget(PQuoten);
}

void TFAuswertung::BuildRightArea(QWidget* host) {
  auto* layout = new QVBoxLayout(host);
  layout->setContentsMargins(0, 0, 0, 0);
  PCV = Named(new QTabWidget(host), "PCV");
  // Builds one day tab of PCV: a single-day box with the current-draw button and its spin box, and
  // a period box with the from and to lists, the detail checkbox and the Los and Stop buttons.
  // Mittwoch is added first, as in PCV0.
  auto makeDay = [this](const char* tabName, const QString& caption, const QString& dayName, QPushButton*& current,
                        const char* currentName, QSpinBox*& selector, const char* selectorName, QComboBox*& from,
                        const char* fromName, QComboBox*& to, const char* toName, QCheckBox*& detail,
                        const char* detailName, QPushButton*& go, const char* goName, QPushButton*& stop,
                        const char* stopName) {
    auto* tab = Named(new QWidget(PCV), tabName);
    auto* row = new QVBoxLayout(tab);
    row->setContentsMargins(4, 2, 4, 2);
    row->setSpacing(2);
    auto* single = new QGroupBox(QStringLiteral("Werten Sie Ihre Tipps aus für ... Einzelnen Tag"), tab);
    auto* singleRow = new QHBoxLayout(single);
    current = Named(new QPushButton(single), currentName);
    current->setMinimumWidth(110);
    current->setEnabled(false);  // the single-day evaluation comes with the ticket tabs
    selector = Named(new QSpinBox(single), selectorName);
    // At 18 pixels wide only the arrows show; UpdateCurrentCaption puts the chosen draw's date on
    // the button beside it.
    selector->setFixedWidth(18);
    selector->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    singleRow->setContentsMargins(6, 2, 6, 2);
    singleRow->addWidget(current);
    singleRow->addWidget(selector);
    singleRow->addStretch();
    auto* period = new QGroupBox(dayName + QStringLiteral(": Laufzeit von ... bis"), tab);
    auto* periodRow = new QHBoxLayout(period);
    from = Named(new QComboBox(period), fromName);
    to = Named(new QComboBox(period), toName);
    from->setMaxVisibleItems(20);
    to->setMaxVisibleItems(20);
    FitDrawCombo(from);
    FitDrawCombo(to);
    detail = Named(new QCheckBox(QStringLiteral("Detailanzeige"), period), detailName);
    go = Named(new QPushButton(QStringLiteral("Los"), period), goName);
    go->setEnabled(false);  // the period evaluation comes with the ticket tabs
    stop = Named(new QPushButton(QStringLiteral("Stop"), period), stopName);
    stop->hide();
    periodRow->addWidget(new QLabel(QStringLiteral("von"), period));
    periodRow->addWidget(from);
    periodRow->addWidget(new QLabel(QStringLiteral("bis"), period));
    periodRow->addWidget(to);
    periodRow->addWidget(detail);
    periodRow->addWidget(go);
    periodRow->addWidget(stop);
    periodRow->setContentsMargins(6, 2, 6, 2);
    periodRow->addStretch();
    row->addWidget(single);
    row->addWidget(period);
    PCV->addTab(tab, caption);
  };
  makeDay("TabMi", QStringLiteral("Mittwoch"), QStringLiteral("Mittwoch"), BAktuellMi, "BAktuellMi", UpMi, "UpMi",
          ComboVMi, "ComboVMi", ComboBMi, "ComboBMi", cbDetailMi, "cbDetailMi", BLosMi, "BLosMi", BStopMi, "BStopMi");
  makeDay("TabSa", QStringLiteral("Samstag"), QStringLiteral("Samstag"), BAktuellSa, "BAktuellSa", UpSa, "UpSa",
          ComboVSa, "ComboVSa", ComboBSa, "ComboBSa", cbDetailSa, "cbDetailSa", BLosSa, "BLosSa", BStopSa, "BStopSa");
  PCV->setFixedHeight(150);
  // valueChanged fires on any value change, not only on the arrow buttons; FillLists and PickDraw
  // block it while they set the value themselves.
  connect(UpSa, &QSpinBox::valueChanged, this, &TFAuswertung::UpSaUpButtonClick);
  connect(UpMi, &QSpinBox::valueChanged, this, &TFAuswertung::UpMiDownButtonClick);
  // With the option on, both day page controls show the same day.
  connect(PCV, &QTabWidget::currentChanged, this, [this](int i) {
    // The inequality check keeps the two handlers from setting each other's index back and forth.
    if (state_.options.syncDay && PCV0->currentIndex() != i) PCV0->setCurrentIndex(i);
  });
  connect(PCV0, &QTabWidget::currentChanged, this, [this](int i) {
    if (state_.options.syncDay && PCV->currentIndex() != i) PCV->setCurrentIndex(i);
  });
  layout->addWidget(PCV);

  // The ticket area: tabs of the opened ticket files, or the hint while there are none.
  auto* closeRow = new QHBoxLayout;
  closeRow->addStretch();
  closeRow->addWidget(new QLabel(QStringLiteral("Tab schließen"), host));
  BKr2 = Named(new QPushButton(QStringLiteral("×"), host), "BKr2");
  BKr2->setToolTip(QStringLiteral("Ausgewählten Tab mit Schein-Datei schließen."));
  BKr1 = Named(new QPushButton(QStringLiteral("××"), host), "BKr1");
  BKr1->setToolTip(QStringLiteral("Alle Tabs mit den Schein-Dateien schließen."));
  for (QPushButton* b : {BKr2, BKr1}) {
    b->setFixedSize(30, 22);
    b->setEnabled(false);
    closeRow->addWidget(b);
  }
  layout->addLayout(closeRow);
  // PC2 and p100 are both handed to TicketTabs in the constructor; PC2 starts hidden, so only the
  // hint page shows at first.
  PC2 = Named(new QTabWidget(host), "PC2");
  PC2->hide();
  layout->addWidget(PC2, 1);
  p100 = Named(new QWidget(host), "p100");
  auto* hintLayout = new QVBoxLayout(p100);
  auto* hint = new QLabel(
      QStringLiteral("Hier sehen Sie solange nichts, bis Sie einen Spielschein geöffnet haben. Soll ein Spielschein "
                     "mit dem Programmstart eingelesen werden, geben Sie den Dateinamen bitte im Fenster "
                     "Einstellungen (unter Extras) ein."),
      p100);
  hint->setWordWrap(true);
  hintLayout->addStretch();
  hintLayout->addWidget(hint);
  auto* hintButtons = new QHBoxLayout;
  auto* open = Named(new QPushButton(QStringLiteral("Spielschein-Datei öffnen..."), p100), "BOeffnen100");
  auto* demo = Named(new QPushButton(QStringLiteral("Demo-Spielschein laden"), p100), "BDemo100");
  open->setEnabled(false);  // ticket files open with the ticket tabs
  demo->setEnabled(false);
  hintButtons->addWidget(open);
  hintButtons->addWidget(demo);
  hintButtons->addStretch();
  auto* hintHelp = Named(new QPushButton(QStringLiteral("Hilfe"), p100), "BHilfe100");
  hintHelp->setToolTip(QStringLiteral("Wie kommen meine Spielscheine hierher?"));
  // The help button on the hint page opens the topic on ticket files.
  connect(hintHelp, &QPushButton::clicked, this, [this] { ShowHelpTopic(state_, this, help::kTicketFiles); });
  hintButtons->addWidget(hintHelp);
  hintLayout->addLayout(hintButtons);
  hintLayout->addStretch();
  layout->addWidget(p100, 1);
}

void TFAuswertung::BuildNumberButtons() {
  QFont numberFont = font();
  numberFont.setBold(true);
  numberFont.setPointSize(9);
  // The number buttons sit below Tool1, so their vertical positions start from its height of 56.
  const int toolHeight = Tool1->height();
  for (int row = 1; row <= 7; ++row) {
    for (int column = 1; column <= 7; ++column) {
      // Numbers run row by row: row 2, column 3 gives 7 * 1 + 3 = 10.
      const int n = 7 * (row - 1) + column;
      auto* b = new QPushButton(QString::number(n), Panel1);
      b->setObjectName(QStringLiteral("lot%1").arg(n));
      // The tag property carries the number, which BLotUrClick reads back through sender().
      b->setProperty("tag", n);
      // x = 40 * column - 38 puts column 1 at 2 and column 7 at 242, ending at 282 inside the
      // 284-wide panel; y = 22 * row + 56 - 17 puts row 1 at 61 and row 7 at 193.
      b->setGeometry(40 * column - 38, 22 * row + toolHeight - 17, 40, 22);
      b->setFont(numberFont);
      b->setFocusPolicy(Qt::NoFocus);
      connect(b, &QPushButton::clicked, this, &TFAuswertung::BLotUrClick);
      // lot_ is indexed by the number itself, from 1 to 49; slot 0 is not filled here.
      lot_[static_cast<std::size_t>(n)] = b;
    }
  }
  QFont digitFont = font();
  digitFont.setPointSize(8);
  for (int d = 0; d <= 9; ++d) {
    auto* b = new QPushButton(QString::number(d), Panel2);
    b->setObjectName(QStringLiteral("superzahl%1").arg(d));
    b->setProperty("tag", d);
    // The digits 0 to 9 sit in one row to the right of the Superzahl label, at x = 23 * d + 50,
    // running from 50 for 0 to 257 for 9.
    b->setGeometry(23 * d + 50, 0, 22, 22);
    b->setFont(digitFont);
    b->setFocusPolicy(Qt::NoFocus);
    connect(b, &QPushButton::clicked, this, &TFAuswertung::BSZUrClick);
    superzahl_[static_cast<std::size_t>(d)] = b;
  }
  // Applies the initial looks from panel_ once all the buttons exist.
  RefreshPanelLooks();
}

// --- tables and lists ----------------------------------------------------------

TFAuswertung::DayControls TFAuswertung::Controls(DrawDay day) const {
  // The braces fill DayControls in member order: draw list, from, to, selector and current button,
  // followed by the detail box and the Los and Stop buttons. Any day other than Saturday gets the
  // Wednesday controls.
  if (day == DrawDay::Saturday) return {comboNr, ComboVSa, ComboBSa, UpSa, BAktuellSa, cbDetailSa, BLosSa, BStopSa};
  return {ComboNr1, ComboVMi, ComboBMi, UpMi, BAktuellMi, cbDetailMi, BLosMi, BStopMi};
}

kw::DrawTable& TFAuswertung::Table(DrawDay day) {
  return state_.Day(day).draws;
}

bool& TFAuswertung::Pending(DrawDay day) {
  return state_.Day(day).pending;
}

DrawDay TFAuswertung::LeftDay() const {
  // Any left tab other than the Mittwoch page counts as Saturday.
  return PCV0->currentIndex() == kTabMittwoch ? DrawDay::Wednesday : DrawDay::Saturday;
}

void TFAuswertung::FillSaturdayLists() { FillLists(DrawDay::Saturday); }
void TFAuswertung::FillWednesdayLists() { FillLists(DrawDay::Wednesday); }

// After draws are merged into a day's table, that day's lists are rebuilt and the syndicate hint
// is updated for the day.
void TFAuswertung::ShowMergedDraws(bool saturday) {
  if (saturday) {
    FillSaturdayLists();
  } else {
    ClearWednesdayLists();
    FillWednesdayLists();
  }
  ShowSyndicateHint(saturday);
}

void TFAuswertung::ShowSyndicateHint(bool saturday, int index) {
  const kw::DrawTable& table = state_.Day(saturday).draws;
  const std::string& file = state_.options.startTicketFile;
  // Nothing is shown without a start ticket file, draws for the day and at least one syndicate.
  if (file.empty() || table.empty() || state_.syndicates.syndicates.empty()) return;
  // An index outside the table falls back to the newest draw: with 12 draws, -1 and 12 both become
  // 11.
  if (index < 0 || index >= static_cast<int>(table.size())) index = static_cast<int>(table.size()) - 1;
  const kw::TicketFileResult read = kw::ReadTicketFile(file);
  // A ticket file that cannot be read leaves the hint as it was, with no message.
  if (!read.error.empty()) return;
  const std::string text =
      kw::SyndicateDrawSentence(state_.syndicates, read.tickets, table[static_cast<std::size_t>(index)],
                                {&state_.Day(DrawDay::Saturday).quotas, &state_.Day(DrawDay::Wednesday).quotas}, state_.locale);
  if (text.empty()) return;
  // The status label is created once, on the first hint, and stretched across the status bar.
  if (!LTGHinweis) {
    LTGHinweis = Named(new QLabel(this), "LTGHinweis");
    statusBar()->addWidget(LTGHinweis, 1);
  }
  LTGHinweis->setText(Q(text));
  statusBar()->show();
}

void TFAuswertung::ClearWednesdayLists() {
  ComboNr1->clear();
  ComboVMi->clear();
  ComboBMi->clear();
}

void TFAuswertung::FillLists(DrawDay day) {
  const DayControls c = Controls(day);
  const kw::DrawTable& table = Table(day);
  QStringList items;
  items.reserve(static_cast<qsizetype>(table.size()));
  // Each item's text combines the draw's index and date, and the same list feeds all three combos.
  for (std::size_t i = 0; i < table.size(); ++i) items << Q(kw::DrawItemText(static_cast<int>(i), table[i].datum));
  for (QComboBox* list : {c.drawList, c.from, c.to}) {
    // Signals are blocked while each combo is cleared and refilled, so no handler sees the passing
    // index changes.
    const QSignalBlocker block(list);
    list->clear();
    list->addItems(items);
  }
  const int last = static_cast<int>(items.size()) - 1;
  // The period defaults to the last four draws. With 10 draws, last is 9, so from is 6 and to is
  // 9; with 2 draws from is 0; with none both are -1 and nothing is selected.
  c.from->setCurrentIndex(std::max(last - 3, last < 0 ? -1 : 0));
  c.to->setCurrentIndex(last);
  c.drawList->setCurrentIndex(last);
  {
    // The blocker keeps StepSelector from running for this value set in code.
    const QSignalBlocker block(c.selector);
    // With no draws the selector's range is 0 to 0 and it is disabled; otherwise it spans every
    // draw and starts on the newest.
    c.selector->setRange(0, std::max(last, 0));
    c.selector->setValue(std::max(last, 0));
    c.selector->setEnabled(last >= 0);
  }
  UpdateCurrentCaption(day);
}

void TFAuswertung::UpdateCurrentCaption(DrawDay day) {
  const DayControls c = Controls(day);
  const kw::DrawTable& table = Table(day);
  const int p = c.selector->value();
  // The caption is the date of the draw at the selector's position, or empty when that position is
  // past the table, as with an empty table where the value stays 0.
  c.current->setText(p >= 0 && p < static_cast<int>(table.size()) ? Q(kw::DateText(table[static_cast<std::size_t>(p)].datum))
                                                                   : QString());
}

void TFAuswertung::ShowDraw(DrawDay day, int index) {
  // A negative index, as from an empty list, changes nothing; not even PanelReset is emitted.
  if (index < 0) return;
  emit PanelReset();
  const kw::DrawTable& table = Table(day);
  if (index >= static_cast<int>(table.size())) {
    // An index past the table, such as a list entry with no draw in the table, shows an empty
    // panel.
    ClearPanelAndGames();
    return;
  }
  const kw::TGewZahlen& draw = table[static_cast<std::size_t>(index)];
  panel_.ShowDraw(draw);
  {
    // Blocked so that E77Change and E6Change do not run for text set from the table.
    const QSignalBlocker b1(E77), b2(E6);
    E77->setText(Q(draw.spiel77));
    E6->setText(Q(draw.super6));
  }
  RefreshPanelLooks();
}

void TFAuswertung::PickDraw(DrawDay day, int index) {
  ShowDraw(day, index);
  // With syncDraw, the selector follows the chosen draw silently, so StepSelector does not show
  // the draw a second time.
  if (state_.options.syncDraw) {
    const DayControls c = Controls(day);
    const QSignalBlocker block(c.selector);
    c.selector->setValue(index);
  }
  UpdateCurrentCaption(day);
}

void TFAuswertung::StepSelector(DrawDay day, int position) {
  // Without syncDraw, the spin box moves only the caption and leaves the list and panel alone.
  if (state_.options.syncDraw) {
    Controls(day).drawList->setCurrentIndex(position);
    ShowDraw(day, position);
  }
  UpdateCurrentCaption(day);
}

void TFAuswertung::comboNrCloseUp(int index) { PickDraw(DrawDay::Saturday, index); }
void TFAuswertung::ComboNr1CloseUp(int index) { PickDraw(DrawDay::Wednesday, index); }
void TFAuswertung::UpSaUpButtonClick(int position) { StepSelector(DrawDay::Saturday, position); }
void TFAuswertung::UpMiDownButtonClick(int position) { StepSelector(DrawDay::Wednesday, position); }

// --- number panel ----------------------------------------------------------------

void TFAuswertung::RefreshPanelLooks() {
  for (int n = 1; n <= 49; ++n) {
    QPushButton* b = lot_[static_cast<std::size_t>(n)];
    const kw::NumberLook look = panel_.LookOf(n);
    // A button is restyled only when its look has changed, so a click restyles a few buttons
    // rather than all 49.
    if (b->property("look").toString() == QLatin1String(LookName(look))) continue;
    b->setProperty("look", QLatin1String(LookName(look)));
    b->setStyleSheet(LookStyle(look));
  }
  for (int d = 0; d <= 9; ++d) {
    QPushButton* b = superzahl_[static_cast<std::size_t>(d)];
    // A digit is drawn large and red only when it is the Superzahl and the panel marks it
    // emphasized; the selected property follows the Superzahl alone.
    const bool emphasized = d == panel_.superzahl && panel_.superzahlEmphasized;
    QFont f = b->font();
    f.setPointSize(emphasized ? 12 : 8);
    f.setBold(emphasized);
    b->setFont(f);
    b->setStyleSheet(emphasized ? QStringLiteral("QPushButton{color:red;}") : QString());
    b->setProperty("selected", d == panel_.superzahl);
  }
}

void TFAuswertung::ClearPanelAndGames() {
  emit PanelReset();
  panel_.Clear();
  // Clears both the numbers and the Superzahl; BDelClick and BDelallClick each clear only one of
  // these parts.
  panel_.ClearSuperzahl();
  const QSignalBlocker b1(E77), b2(E6);
  E77->clear();
  E6->clear();
  RefreshPanelLooks();
}

void TFAuswertung::MaybeEvaluateAtOnce() {
  // Immediate evaluation needs the Sofort option and at least one open ticket tab.
  if (cbSofort->isChecked() && PC2->count() > 0) emit PanelEvaluationRequested();
}

void TFAuswertung::BLotUrClick() {
  auto* b = qobject_cast<QPushButton*>(sender());
  if (!b) return;
  const QComboBox* list = Controls(LeftDay()).drawList;
  // The newest entry of the left day's list decides the plan: an empty list or an unreadable date
  // gives no date, and so the plan that is not old.
  const auto lastDate = list->count() > 0 ? kw::DateOfItem(S(list->itemText(list->count() - 1))) : std::nullopt;
  const bool oldPlan = lastDate && *lastDate < kw::kPlanChangeDate;
  // ClickNumber reports whether the panel took the click; a refused click changes no look and
  // starts no evaluation.
  if (!panel_.ClickNumber(b->property("tag").toInt(), oldPlan)) return;
  RefreshPanelLooks();
  MaybeEvaluateAtOnce();
}

void TFAuswertung::BSZUrClick() {
  auto* b = qobject_cast<QPushButton*>(sender());
  if (!b) return;
  const int digit = b->property("tag").toInt();
  const bool changed = panel_.ClickSuperzahl(digit);
  RefreshPanelLooks();
  // Looks are refreshed on every click, but evaluation follows only a changed Superzahl from 1 to
  // 9; choosing 0 never triggers it.
  if (changed && digit >= 1) MaybeEvaluateAtOnce();
}

// Leaves the Superzahl and the SPIEL 77 and SUPER 6 fields as they are.
void TFAuswertung::BDelClick() {
  emit PanelReset();
  panel_.Clear();
  RefreshPanelLooks();
}

// Keeps the numbers on the panel.
void TFAuswertung::BDelallClick() {
  emit PanelReset();
  E77->clear();
  E6->clear();
  panel_.ClearSuperzahl();
  RefreshPanelLooks();
}

void TFAuswertung::E77Change(const QString& text) {
  // Strips spaces the validator let in, so "12 34" becomes "1234". The setText call runs this
  // handler once more, and it then finds no space.
  if (text.contains(QLatin1Char(' '))) E77->setText(QString(text).remove(QLatin1Char(' ')));
}

void TFAuswertung::E6Change(const QString& text) {
  if (text.contains(QLatin1Char(' '))) E6->setText(QString(text).remove(QLatin1Char(' ')));
}

// --- entering draws by hand ------------------------------------------------------

void TFAuswertung::AddDraw(DrawDay day) {
  const DayControls c = Controls(day);
  // PlanAddDraw decides, from the table, the list's current count, whether the Superzahl is below
  // 10, the current time and the day, whether a new entry may be added and what its text is.
  const kw::AddDrawPlan plan =
      kw::PlanAddDraw(Table(day), c.drawList->count(), panel_.superzahl < 10, kw::Now(), day == DrawDay::Saturday);
  if (plan.futureWarning) state_.prompter.Warning(QString::fromUtf8(kw::kFutureDrawWarning));
  if (!plan.error.empty()) {
    state_.prompter.Error(Q(plan.error));
    // On error, the list selection moves to the index the plan names.
    c.drawList->setCurrentIndex(plan.errorSelectIndex);
    return;
  }
  c.drawList->addItem(Q(plan.newItemText));
  c.drawList->setCurrentIndex(plan.newItemIndex);
  // The new entry has no draw yet, so the panel is emptied for typing in its numbers, and the day
  // stays pending until SaveDraw succeeds.
  ClearPanelAndGames();
  Pending(day) = true;
}

void TFAuswertung::SaveDraw(DrawDay day) {
  const DayControls c = Controls(day);
  kw::PanelDraw input;
  input.numbers = panel_.numbers;
  input.zusatzzahl = panel_.zusatzzahl;
  input.superzahl = panel_.superzahl;
  input.spiel77 = S(E77->text());
  input.super6 = S(E6->text());
  // The list's current entry decides which draw is written, whether an existing one or one just
  // added.
  const int index = c.drawList->currentIndex();
  const bool saturday = day == DrawDay::Saturday;
  // Saving would undo what another copy or tool saved into the day's files since we read them.
  if (const std::string changed = state_.CheckDrawFiles(saturday); !changed.empty()) {
    state_.prompter.Error(Q(changed));
    return;
  }
  // SaveDrawByHand writes into the day's table and files and asks any questions through the
  // prompter; a declined question ends the save without a message.
  const kw::SaveDrawResult result = kw::SaveDrawByHand(
      Table(day), saturday, state_.Day(saturday).baseCount, index, S(c.drawList->itemText(index)), input,
      state_.folders.data, kw::Now(), [this](const std::string& question) { return state_.prompter.Confirm(Q(question)); });
  if (result.declined) return;
  if (!result.error.empty()) {
    state_.prompter.Error(Q(result.error));
    return;
  }
  // The new file state is recorded at once, so the next save's CheckDrawFiles compares against
  // what was just written.
  state_.RecordDrawFiles(saturday);
  Pending(day) = false;
  // The period lists get the saved draw as well, so it can be evaluated at once.
  FillLists(day);
  // FillLists moves the list to the newest draw, so this puts the selection back on the saved
  // entry.
  c.drawList->setCurrentIndex(index);
  state_.prompter.Information(Q(result.savedMessage));
  ShowSyndicateHint(saturday, index);
  // When the result asks for it, a new entry is opened right away for the following draw.
  if (result.addNext) AddDraw(day);
}

void TFAuswertung::BHinzuSaClick() { AddDraw(DrawDay::Saturday); }
void TFAuswertung::BHinzuMiClick() { AddDraw(DrawDay::Wednesday); }
void TFAuswertung::BSpeichernSaClick() { SaveDraw(DrawDay::Saturday); }
void TFAuswertung::BSpeichernMiClick() { SaveDraw(DrawDay::Wednesday); }

// --- options mirrors, links, closing ------------------------------------------------

void TFAuswertung::SetSofortChecked(bool on) { cbSofort->setChecked(on); }
void TFAuswertung::SetDetailMiChecked(bool on) { cbDetailMi->setChecked(on); }
void TFAuswertung::SetDetailSaChecked(bool on) { cbDetailSa->setChecked(on); }

void TFAuswertung::SetNewsLoading(bool on) { news->SetLoading(on); }

void TFAuswertung::BAufrufenAClick() {
  // Without a connection, only a message appears; the results page opens only when online.
  if (!IsOnline(state_)) {
    state_.prompter.Information(
        QStringLiteral("Für den Aufruf aktueller Gewinnzahlen muss eine Verbindung zum Internet bestehen."));
    return;
  }
  OpenWebAddress(state_, QUrl(QString::fromLatin1(kResultsPageUrl)));
}

void TFAuswertung::Image5Click() {
  if (!IsOnline(state_)) {
    state_.prompter.Information(QStringLiteral("Für den Aufruf der Seite muss eine Verbindung zum Internet bestehen."));
    return;
  }
  // The address is checked again here, even though the action is hidden when there is none.
  if (state_.webSiteUrl.isEmpty()) return;
  OpenWebAddress(state_, QUrl(state_.webSiteUrl));
}

void TFAuswertung::RestorePosition() {
  // Without the settings file, the window keeps its default place; missing keys default to 200,
  // 200.
  if (!QFileInfo::exists(state_.IniPath())) return;
  QSettings ini(state_.IniPath(), QSettings::IniFormat);
  const QPoint saved(ini.value(QStringLiteral("Auswertung/left"), 200).toInt(),
                     ini.value(QStringLiteral("Auswertung/top"), 200).toInt());
  QList<QRect> screens;
  // The primary screen's area is listed first and appears again among all screens;
  // PositionOnScreen gets these areas together with the window's size.
  if (QScreen* primary = QGuiApplication::primaryScreen()) screens << primary->availableGeometry();
  for (QScreen* screen : QGuiApplication::screens()) screens << screen->availableGeometry();
  move(PositionOnScreen(saved, size(), screens));
}

void TFAuswertung::closeEvent(QCloseEvent* event) {
  // The slip entry goes with the program: slips not transferred or saved would be lost unasked.
  if (state_.windows.eingabe && !state_.windows.eingabe->close()) {
    event->ignore();
    return;
  }
  // The position is written and synced only once closing is certain.
  QSettings ini(state_.IniPath(), QSettings::IniFormat);
  ini.setValue(QStringLiteral("Auswertung/left"), pos().x());
  ini.setValue(QStringLiteral("Auswertung/top"), pos().y());
  ini.sync();
  event->accept();
}
