#pragma once
#include <QDialog>

class AppState;
class QLabel;

// "Info": version, data sources and attributions.
class TFInfo : public QDialog {
  Q_OBJECT
 public:
  explicit TFInfo(AppState& state, QWidget* parent = nullptr);
  QLabel* LText = nullptr;
};
