#pragma once
// "Gewinnquoten": the quota tables of both days as grids, entering a draw's quotas by hand,
// saving them, and the reload after a downloaded quota file was merged.
#include <QWidget>
#include <array>
#include <filesystem>

#include "systems/RowFile.h"

class AppState;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class GridModel;

class TFGQuoten : public QWidget {
  Q_OBJECT
 public:
  // Loads both quota files into the grids and into the state's quota tables.
  explicit TFGQuoten(AppState& state, QWidget* parent = nullptr);
  ~TFGQuoten() override;

  // After a download: merges the file into the day's quota file and table and reloads the
  // day's grid from it. False when the user declined or the file was refused.
  bool MergeDownloadedQuotas(bool saturday, const std::filesystem::path& downloaded);

  // After another window merged into the day's quota file: grid and table from the file.
  void ReloadQuotaFile(bool saturday);

  // The edit of class 1..8 (eq1..eq8); the paste tool fills them.
  QLineEdit* QuotaEdit(int cls) const;
  void SetQuotaText(int cls, const QString& text);
  // Text copied off a results page: the quota column into the class edits, the winner counts
  // where the page states them.
  void TakeTransfer(const QString& text, int column);

  // What the day's grid holds (row 0 is the heading).
  const kw::TextGrid& Grid(bool saturday) const;

  // Tab pages and grids
  QTabWidget* PCQuoten = nullptr;
  QWidget* TabMi = nullptr;
  QWidget* TabSa = nullptr;
  QTableView* GMi = nullptr;
  QTableView* GSa = nullptr;
  QPushButton* bsSkinSpeedButton1 = nullptr;  // "Speichern", Wednesday
  QPushButton* bsSkinSpeedButton4 = nullptr;  // "Speichern", Saturday
  QPushButton* BGMiEdit = nullptr;
  QPushButton* BGSaEdit = nullptr;
  QPushButton* BExcelMi = nullptr;  // "Excel-Export"
  QPushButton* BExcelSa = nullptr;
  QPushButton* BDruckenMi = nullptr;  // "Drucken"
  QPushButton* BDruckenSa = nullptr;

  // Entry row
  QWidget* PQuoten = nullptr;
  std::array<QLineEdit*, 8> eq{};  // "eq1".."eq8"
  QLineEdit* eqAnz1 = nullptr;
  QLineEdit* eqAnz2 = nullptr;
  QLineEdit* eBemerkung = nullptr;
  QLineEdit* eSpiel77 = nullptr;
  QComboBox* ComboMi = nullptr;
  QComboBox* ComboSa = nullptr;
  QPushButton* BHinzu = nullptr;
  QPushButton* bsSkinSpeedButton6 = nullptr;  // "Tool aufrufen"

 public slots:
  void bsSkinSpeedButton1Click();
  void bsSkinSpeedButton4Click();
  void BHinzuClick();
  void BGMiEditClick();
  void BGSaEditClick();
  void bsSkinSpeedButton6Click();
  // The day's grid as an .xlsx file / on the printer; false when nothing happened.
  bool ExportDay(bool saturday);
  bool PrintDay(bool saturday);
  // Leaving a quota edit: the amount with two decimals, or "- Zuweisung ungültig -".
  void editExit(QLineEdit* edit);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Day {
    QTableView* grid;
    GridModel* model;
    QComboBox* dates;
    QPushButton* editButton;
  };
  Day DayOf(bool saturday) const;
  bool SaturdayActive() const;

  void BuildEntryRow();
  QWidget* BuildDayPage(bool saturday);
  void WatchMoneyEdit(QLineEdit* edit);
  // LoadQuotaFile: the file's records into the day's grid and table; count + 1, 0 when missing.
  int LoadQuotaFile(bool saturday, const std::filesystem::path& file);
  void SaveDay(bool saturday);
  void ToggleEditing(bool saturday);
  void ShowActiveDates();
  // The day tab changed: typed entries are dropped only when the user agrees, else the tab goes back.
  void DayTabChanged(int index);
  int shownDayTab_ = 0;

  AppState& state_;
  GridModel* modelMi_ = nullptr;
  GridModel* modelSa_ = nullptr;
};

// Made once (at start, it loads both quota tables), then brought up.
TFGQuoten* OpenQuotaWindow(AppState& state, QWidget* owner);
