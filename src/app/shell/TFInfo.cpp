#include "shell/TFInfo.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

#include "common/AboutText.h"
#include "common/AppState.h"

TFInfo::TFInfo(AppState&, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("TFInfo"));
  setWindowTitle(QStringLiteral("Info"));
  auto* layout = new QVBoxLayout(this);
  LText = new QLabel(QString::fromStdString(kw::AboutText(kVersionText)), this);
  LText->setObjectName(QStringLiteral("LText"));
  LText->setWordWrap(true);
  LText->setTextInteractionFlags(Qt::TextSelectableByMouse);
  LText->setMinimumWidth(420);
  layout->addWidget(LText);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
}
