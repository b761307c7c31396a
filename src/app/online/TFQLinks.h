#pragma once
// The two quick links of the quota window, kept in "QLinks.ini", and the quota search.
#include <QWidget>

class AppState;
class QLineEdit;
class QPushButton;
class QAction;

class TFQLinks : public QWidget {
  Q_OBJECT
 public:
  // Reads "QLinks.ini" (or the configured defaults) into the edits and the state's links.
  explicit TFQLinks(AppState& state, QWidget* parent = nullptr);
  ~TFQLinks() override;

  QLineEdit* Edit1 = nullptr;
  QLineEdit* Edit2 = nullptr;
  QPushButton* BDel = nullptr;                // clears Edit1
  QPushButton* bsSkinSpeedButton5 = nullptr;  // clears Edit2
  QPushButton* BGoogle = nullptr;             // "Google- Suche"
  QAction* BSave = nullptr;                   // "Speichern"
  QAction* BSchliessen = nullptr;

  // A web address the quick links accept.
  static bool IsWebAddress(const QString& text);

 signals:
  void LinksChanged();

 public slots:
  void BSaveClick();
  void BDelClick();
  void bsSkinSpeedButton5Click();
  void BGoogleClick();

 private:
  AppState& state_;
};
