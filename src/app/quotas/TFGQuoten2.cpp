#include "quotas/TFGQuoten2.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "common/AppState.h"
#include "common/Prompter.h"
#include "common/WidgetSupport.h"
#include "data/QuotaFiles.h"

TFGQuoten2::TFGQuoten2(AppState& state, QWidget* parent) : QWidget(parent), state_(state) {
  setObjectName(QStringLiteral("FGQuoten2"));
  setWindowFlags(windowFlags() | Qt::Window);
  setWindowTitle(QStringLiteral("Gewinnquoten aus Webseiten kopieren"));
  state_.windows.gquoten2 = this;

  auto* layout = new QVBoxLayout(this);
  auto* note = new QLabel(QStringLiteral("Kopieren Sie die Quotentabelle einer Ergebnisseite in das Textfeld, "
                                         "eine Gewinnklasse je Zeile, die Spalten durch Tabulatoren getrennt."),
                          this);
  note->setWordWrap(true);
  layout->addWidget(note);

  M1 = Named(new QPlainTextEdit(this), "M1");
  M1->setLineWrapMode(QPlainTextEdit::NoWrap);
  M1->setTabChangesFocus(false);
  M1->setPlainText(QString::fromStdString(kw::QuotaTransferExample()));
  layout->addWidget(M1, 1);

  LSpalte = Named(new QLabel(QStringLiteral("Spalte mit der Quote:"), this), "LSpalte");
  spin2 = Named(new QSpinBox(this), "spin2");
  spin2->setRange(2, 6);
  spin2->setValue(4);
  LSpalte->setBuddy(spin2);
  bsSkinSpeedButton1 = Named(new QPushButton(QStringLiteral("Quoten-Transfer"), this), "bsSkinSpeedButton1");
  BDel = Named(new QPushButton(QStringLiteral("Textfeld löschen"), this), "BDel");
  bsSkinSpeedButton2 = Named(new QPushButton(QStringLiteral("Links bearbeiten"), this), "bsSkinSpeedButton2");
  bsSkinSpeedButton2->setEnabled(false);  // the quick links are not there yet
  auto* row = new QHBoxLayout;
  row->addWidget(LSpalte);
  row->addWidget(spin2);
  row->addStretch();
  row->addWidget(bsSkinSpeedButton1);
  row->addWidget(BDel);
  row->addWidget(bsSkinSpeedButton2);
  layout->addLayout(row);

  connect(bsSkinSpeedButton1, &QPushButton::clicked, this, &TFGQuoten2::bsSkinSpeedButton1Click);
  connect(BDel, &QPushButton::clicked, this, &TFGQuoten2::BDelClick);
  resize(560, 320);
}

TFGQuoten2::~TFGQuoten2() {
  if (state_.windows.gquoten2 == this) state_.windows.gquoten2 = nullptr;
}

void TFGQuoten2::bsSkinSpeedButton1Click() {
  const QString text = M1->toPlainText();
  if (text.trimmed().isEmpty()) {
    state_.prompter.Error(QString::fromUtf8(kw::kEmptyTransferError));
    return;
  }
  emit TransferRequested(text, spin2->value());
}

void TFGQuoten2::BDelClick() { M1->clear(); }
