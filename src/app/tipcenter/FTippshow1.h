#pragma once
// "Tipp-Center - Anzeige der Vorschläge oder Alternativen": the tip center's hub. The player states
// the numbers (number and bank pool) and a budget; "Tipp suchen" adds one result page per fitting
// system, or an alternatives page when none fits.
#include <QWidget>

class AppState;
class FAllesysteme;
class FFrAlternativen;
class FFrTipp1;
class FTipppool;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QToolButton;
namespace kw {
struct BudgetSearchResult;
}

class FTippshow1 : public QWidget {
  Q_OBJECT
 public:
  explicit FTippshow1(AppState& state, QWidget* parent = nullptr);
  ~FTippshow1() override;

  // A new active page for system n with the current numbers, captioned with Suchlauf and sub.
  // budget: the search's, so the page can say when it costs more; 0 for a page picked from a list.
  FFrTipp1* BuildResultPage(int sub, int n, int budget = 0);
  // A new active alternatives page "Alternative a".
  FFrAlternativen* BuildAlternativesPage(int a, int affordableRows);

  FTipppool* NumberPool() const { return pool_; }
  // The all-systems browser, made on first use.
  FAllesysteme* Browser();

  QPushButton* BSuche = nullptr;
  QLineEdit* EPZ = nullptr;
  QPushButton* bsSkinSpeedButton1 = nullptr;  // choose numbers
  QLineEdit* EBZ = nullptr;
  QPushButton* bsSkinSpeedButton2 = nullptr;  // choose bank numbers
  QSpinBox* spin3 = nullptr;
  QPushButton* BAlles = nullptr;
  QToolButton* bsSkinSpeedButton19 = nullptr;  // help, not wired yet
  QPushButton* bsSkinSpeedButton3 = nullptr;   // close
  QTabWidget* PC1 = nullptr;

 public slots:
  void BSucheClick();
  void bsSkinSpeedButton1Click();
  void bsSkinSpeedButton2Click();
  void BAllesClick();

 private:
  void ShowCounts();
  void ShowNumberPool();
  void PoolContinue();
  void BrowserContinue();
  void AlternativeContinue();

  AppState& state_;
  FTipppool* pool_ = nullptr;
  FAllesysteme* browser_ = nullptr;
  bool hiddenForPool_ = false;  // hidden while the number pool asks for an alternative's numbers
};

// Made once, then brought up.
FTippshow1* OpenTipCenter(AppState& state, QWidget* owner);
