#pragma once
// "Einstellungen": edits the options record and writes "optionen.lop".
#include <QDialog>
#include <QGroupBox>
#include <QSet>
#include <array>
#include <vector>

#include "settings/OptionsRecord.h"
#include "settings/SettingsTables.h"

class AppState;
class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QToolButton;

// A titled group of radio buttons with an item index, -1 when none is checked.
class OptionsRadioGroup : public QGroupBox {
  Q_OBJECT
 public:
  OptionsRadioGroup(const QString& title, const QString& name, QWidget* parent);

  QAbstractButton* AddItem(const QString& text);
  int Count() const;
  QAbstractButton* Item(int index) const;
  int ItemIndex() const;
  // Checks without emitting ItemClicked.
  void SetItemIndex(int index);

 signals:
  void ItemClicked(int index);

 private:
  QButtonGroup* buttons_;
};

class TFOptionen : public QDialog {
  Q_OBJECT
 public:
  // Reads "optionen.lop" into state.options, or writes the defaults when it is missing.
  TFOptionen(AppState& state, QWidget* parent = nullptr);

  // Call once the main window is connected: asks it to open the start ticket file if it exists.
  void OpenStartTicketFile();

  // True when a control was changed since the last successful save; a check box counts only
  // while it differs from the value in force.
  bool Changed() const { return !changedControls_.isEmpty(); }

  QTabWidget* PC1;
  QWidget* Tab1;
  QWidget* Tab2;
  QWidget* Tab3;
  QWidget* Tab4;
  QWidget* Tab5;

  // "Mit Programmstart..."
  QLineEdit* EFile;
  QPushButton* BOeffnen;
  QPushButton* BLoeschen;
  QCheckBox* cbAktuell1;
  QCheckBox* cbAktuellMi;
  QCheckBox* cbAktuellSa;
  // "Im Programmablauf..."
  QCheckBox* cbSyn1;
  QCheckBox* cbSyn2;
  QCheckBox* cbAnaStart1;
  QCheckBox* cbAnaStart2;
  QCheckBox* cbDetailMi;
  QCheckBox* cbDetailSa;
  QCheckBox* cbSofort;
  // "Spielschein-Einstellungen"
  OptionsRadioGroup* rg1;
  OptionsRadioGroup* rg2;
  OptionsRadioGroup* RG3;
  QCheckBox* cbMi;
  QCheckBox* cbSa;
  QComboBox* ComboLZ;
  QCheckBox* cb77;
  QCheckBox* cb6;
  QCheckBox* cbSpirale;
  // "Spielschein-Druck"
  QComboBox* ComboBL;
  QSpinBox* SpH;
  QSpinBox* spV;
  // "Spielschein-Systeme"
  QComboBox* ComboBL2;
  std::array<QComboBox*, kw::kOfferCount> offerLists{};  // "ComboBox1".."ComboBox18"

  QToolButton* BSpeichern;   // tool bar
  QPushButton* BSpeichern2;  // page bar
  QPushButton* BSchliessen;

 public slots:
  // Takes the controls into state.options and writes "optionen.lop"; a failed write is
  // reported, the values stay in force and Changed() stays true. A start ticket path the file
  // cannot hold is refused before anything changes (false).
  bool Save();

 signals:
  void OpenTicketFileRequested(const QString& path);
  void SofortChanged(bool on);
  void DetailMiChanged(bool on);
  void DetailSaChanged(bool on);
  // True when news loading was switched on in the dialog; after saving, the saved value.
  void NewsLoadingChanged(bool on);
  // For the print window's state field.
  void StateNameChanged(const QString& name);
  // The record was taken from the controls (also when the file could not be written).
  void Saved();

 protected:
  void done(int result) override;

 private:
  struct CheckBinding {
    QCheckBox* box;
    bool kw::OptionsRecord::* field;
  };

  void BuildStartPage();
  void BuildRunPage();
  void BuildSlipPage();
  void BuildPrintPage();
  void BuildSystemsPage();
  void BuildButtons();
  void ConnectChangeTracking();

  void LoadOptions();
  void ShowRecord(const kw::OptionsRecord& record);
  void ShowOffers(const kw::SystemOffers& offers);

  void MarkChanged(QObject* control);
  void RevertControls();
  void CheckBoxToggled(const CheckBinding& binding);
  void OpenNowClicked();
  QString StateNameInForce() const;

  AppState& state_;
  std::vector<CheckBinding> checks_;
  QSet<QObject*> changedControls_;
  bool loading_ = false;
  int schemeBeforeChange_ = -1;  // the scheme in effect before an unsaved choice on RG3
};
