/*
 * Builds the "Info" dialog: the program icon from the resource file at the top left, the
 * selectable, word-wrapped about text built from the version string beside it, and a single Close
 * button below.
 */
#include "shell/TFInfo.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "common/AboutText.h"
#include "common/AppState.h"

QIcon ProgramIcon() { return QIcon(QStringLiteral(":/icons/kugelwerk.png")); }

TFInfo::TFInfo(AppState&, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("TFInfo"));
  setWindowTitle(QStringLiteral("Info"));
  setWindowIcon(ProgramIcon());
  auto* layout = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  LIcon = new QLabel(this);
  LIcon->setObjectName(QStringLiteral("LIcon"));
  LIcon->setPixmap(ProgramIcon().pixmap(64, 64));
  LIcon->setAlignment(Qt::AlignTop);
  row->addWidget(LIcon);
  LText = new QLabel(QString::fromStdString(kw::AboutText(kVersionText)), this);
  LText->setObjectName(QStringLiteral("LText"));
  LText->setWordWrap(true);
  LText->setTextInteractionFlags(Qt::TextSelectableByMouse);
  LText->setMinimumWidth(420);
  row->addWidget(LText, 1);
  layout->addLayout(row);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  // The Close button of a QDialogButtonBox emits rejected, so the dialog always ends through
  // reject.
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
}
