/*
 * The paste tool takes a quota table copied off a results page into a text field, with one class
 * per line and tab-separated columns. The user picks which column holds the quota, from 2 to 6
 * with 4 as the default, and the transfer button emits TransferRequested with the text and that
 * column for the quota window to take into its edits. The tool also shows the state's two quick
 * links as clickable labels, refreshed on every show and whenever the links window reports a
 * change. It enters itself in state_.windows.gquoten2 for as long as it exists.
 */
#include "quotas/TFGQuoten2.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QUrl>
#include <QVBoxLayout>

#include "common/AppState.h"
#include "common/Prompter.h"
#include "common/WidgetSupport.h"
#include "data/QuotaFiles.h"
#include "online/OpenExternal.h"
#include "online/TFQLinks.h"
#include "help/HelpTopics.h"
#include "help/HelpWindow.h"

TFGQuoten2::TFGQuoten2(AppState& state, QWidget* parent) : QWidget(parent), state_(state) {
  setObjectName(QStringLiteral("FGQuoten2"));
  setWindowFlags(windowFlags() | Qt::Window);
  setWindowTitle(QStringLiteral("Gewinnquoten aus Webseiten kopieren"));
  // The quota window reads this slot right after creating the tool, so the entry must be made
  // here.
  state_.windows.gquoten2 = this;
  SetWindowHelpTopic(state_, this, help::kQuotas);

  auto* layout = new QVBoxLayout(this);
  auto* note = new QLabel(QStringLiteral("Kopieren Sie die Quotentabelle einer Ergebnisseite in das Textfeld, "
                                         "eine Gewinnklasse je Zeile, die Spalten durch Tabulatoren getrennt."),
                          this);
  note->setWordWrap(true);
  layout->addWidget(note);

  M1 = Named(new QPlainTextEdit(this), "M1");
  M1->setLineWrapMode(QPlainTextEdit::NoWrap);
  // With this off, the Tab key inserts a tab, which the pasted columns are separated by.
  M1->setTabChangesFocus(false);
  M1->setPlainText(QString::fromStdString(kw::QuotaTransferExample()));
  layout->addWidget(M1, 1);

  LSpalte = Named(new QLabel(QStringLiteral("Spalte mit der Quote:"), this), "LSpalte");
  spin2 = Named(new QSpinBox(this), "spin2");
  // The spin box limits the quota column to 2..6 and starts at 4.
  spin2->setRange(2, 6);
  spin2->setValue(4);
  LSpalte->setBuddy(spin2);
  bsSkinSpeedButton1 = Named(new QPushButton(QStringLiteral("Quoten-Transfer"), this), "bsSkinSpeedButton1");
  BDel = Named(new QPushButton(QStringLiteral("Textfeld löschen"), this), "BDel");
  bsSkinSpeedButton2 = Named(new QPushButton(QStringLiteral("Links bearbeiten"), this), "bsSkinSpeedButton2");
  PLink1 = Named(new QLabel(this), "PLink1");
  PLink2 = Named(new QLabel(this), "PLink2");
  auto* links = new QHBoxLayout;
  links->addWidget(new QLabel(QStringLiteral("Ergebnisseiten im Browser:"), this));
  for (QLabel* link : {PLink1, PLink2}) {
    link->setTextFormat(Qt::RichText);
    // A click is routed through linkActivated to OpenWebAddress instead of being opened by the
    // label itself.
    link->setOpenExternalLinks(false);
    connect(link, &QLabel::linkActivated, this, [this](const QString& address) { OpenWebAddress(state_, QUrl(address)); });
    links->addWidget(link);
  }
  links->addStretch();
  layout->addLayout(links);
  // ShowLinks needs both labels created first.
  ShowLinks();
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
  connect(bsSkinSpeedButton2, &QPushButton::clicked, this, &TFGQuoten2::bsSkinSpeedButton2Click);
  resize(560, 320);
}

TFGQuoten2::~TFGQuoten2() {
  if (state_.windows.gquoten2 == this) state_.windows.gquoten2 = nullptr;
}

void TFGQuoten2::bsSkinSpeedButton1Click() {
  const QString text = M1->toPlainText();
  // Blank text is refused before anything is sent.
  if (text.trimmed().isEmpty()) {
    state_.prompter.Error(QString::fromUtf8(kw::kEmptyTransferError));
    return;
  }
  emit TransferRequested(text, spin2->value());
}

void TFGQuoten2::BDelClick() { M1->clear(); }

void TFGQuoten2::bsSkinSpeedButton2Click() {
  if (!state_.windows.qlinks) new TFQLinks(state_, window());
  // UniqueConnection keeps repeated clicks from stacking connections to the same links window.
  connect(state_.windows.qlinks, &TFQLinks::LinksChanged, this, &TFGQuoten2::ShowLinks, Qt::UniqueConnection);
  ShowLinks();
  BringUp(state_.windows.qlinks);
}

void TFGQuoten2::ShowLinks() {
  QLabel* labels[2] = {PLink1, PLink2};
  for (std::size_t i = 0; i < 2; ++i) {
    const QString& address = state_.quickLinks[i];
    const QString caption = QStringLiteral("Link %1").arg(i + 1);
    // An empty address shows plain text such as "Link 1: nicht festgelegt", while a set address
    // becomes a link with its HTML-escaped address and the caption "Link 1" or "Link 2".
    labels[i]->setText(address.isEmpty() ? caption + QStringLiteral(": nicht festgelegt")
                                         : QStringLiteral("<a href=\"%1\">%2</a>").arg(address.toHtmlEscaped(), caption));
    labels[i]->setToolTip(address);
  }
}

void TFGQuoten2::showEvent(QShowEvent* event) {
  // Links changed while the tool was hidden appear as soon as it is shown again.
  ShowLinks();
  QWidget::showEvent(event);
}
