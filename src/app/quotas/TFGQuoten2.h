#pragma once
// "Gewinnquoten aus Webseiten kopieren": quotas from text copied off a results page into the
// class edits of the quota window.
#include <QWidget>

class AppState;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

class TFGQuoten2 : public QWidget {
  Q_OBJECT
 public:
  explicit TFGQuoten2(AppState& state, QWidget* parent = nullptr);
  ~TFGQuoten2() override;

  QPlainTextEdit* M1 = nullptr;
  QLabel* LSpalte = nullptr;
  QSpinBox* spin2 = nullptr;
  QPushButton* bsSkinSpeedButton1 = nullptr;  // "Quoten-Transfer"
  QPushButton* BDel = nullptr;
  QPushButton* bsSkinSpeedButton2 = nullptr;  // "Links bearbeiten": the quick links
  QLabel* PLink1 = nullptr;  // the quick links; a click opens them in the browser
  QLabel* PLink2 = nullptr;

 signals:
  // The memo's text and the column of the quota; the quota window takes it into its edits.
  void TransferRequested(const QString& text, int column);

 public slots:
  void bsSkinSpeedButton1Click();
  void BDelClick();
  void bsSkinSpeedButton2Click();
  void ShowLinks();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  AppState& state_;
};
