#pragma once
#include <QDialog>
#include <QIcon>

class AppState;
class QLabel;

// The program's own icon: a lottery ball.
QIcon ProgramIcon();

// "Info": the program's icon, version, data sources and attributions.
class TFInfo : public QDialog {
  Q_OBJECT
 public:
  explicit TFInfo(AppState& state, QWidget* parent = nullptr);
  QLabel* LText = nullptr;
  QLabel* LIcon = nullptr;
};
