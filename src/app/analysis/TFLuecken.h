#pragma once
// "Lücken": the t-subsets of the pool that no row holds, after an analysis.
#include <QDialog>

#include "analysis/RowAnalysis.h"

class AppState;
class QLabel;
class QPlainTextEdit;
class QPushButton;

class TFLuecken : public QDialog {
  Q_OBJECT
 public:
  TFLuecken(AppState& state, const kw::AnalysisInput& input, int t, bool bankersHit, const kw::HoleList& holes,
            QWidget* parent = nullptr);

  QLabel* LKopf = nullptr;
  QPlainTextEdit* ListeLuecken = nullptr;
  QPushButton* BSpeichern = nullptr;
  QPushButton* BInsMemo = nullptr;  // only holes of six numbers are rows
  QPushButton* BSchliessen = nullptr;

 public slots:
  void BSpeichernClick();
  void BInsMemoClick();

 signals:
  // The listed holes as memo lines (six numbers joined by ",").
  void RowsToMemo(const QStringList& lines);

 private:
  AppState& state_;
  kw::AnalysisInput input_;
  int t_;
  bool bankersHit_;
  kw::HoleList holes_;
};
