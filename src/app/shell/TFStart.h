#pragma once
#include <QDialog>
#include <functional>

class AppState;
class QLabel;
class QPushButton;

// The start screen: shown modally before the main window; only "Weiter..." goes on.
class TFStart : public QDialog {
  Q_OBJECT
 public:
  explicit TFStart(AppState& state, QWidget* parent = nullptr);

  bool Continued() const { return continued_; }
  // Fades this screen out while the main window fades in, then shows the main window.
  void FadeInto(QWidget* mainWindow, int stepDelayMs = 1);

  // Opens the online update; the first-start question is asked only when it is set.
  std::function<void()> openOnlineUpdate;

  QPushButton* BWeiter = nullptr;
  QLabel* LHilfe = nullptr;

 public slots:
  void BWeiterClick();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void FormShow();
  AppState& state_;
  bool continued_ = false;
  bool shownOnce_ = false;
};

// The first-start question is due when the release is more than eight days old.
bool FirstStartQuestionDue(double now);
extern const char* const kFirstStartQuestion;
