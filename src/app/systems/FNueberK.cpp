/*
 * Window for the binomial coefficient. Two two-digit fields take n and k, and either "Berechnen"
 * or Enter in either field hands their text, with the app locale, to kw::ComputeNOverK. The result
 * goes to the selectable label L1, or a message goes to the prompter. Only one window exists at a
 * time: the constructor registers itself in state_.windows.nueberK, the destructor clears that
 * entry, and OpenBinomialWindow creates a window only when the entry is empty, then brings it up.
 */
#include "systems/FNueberK.h"

#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "common/AppState.h"
#include "common/Prompter.h"
#include "common/WidgetSupport.h"
#include "systems/NOverK.h"
#include "help/HelpTopics.h"
#include "help/HelpWindow.h"

namespace {

// Wrapped label for the explanatory text at the top, parented so Qt deletes it with the window.
QLabel* Explanation(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setWordWrap(true);
  return label;
}

}  // namespace

FNueberK::FNueberK(AppState& state, QWidget* parent) : QWidget(parent, Qt::Window), state_(state) {
  setObjectName(QStringLiteral("FNueberK"));
  setWindowTitle(QStringLiteral("n über k"));
  SetWindowHelpTopic(state_, this, help::kNOverK);
  state_.windows.nueberK = this;

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Explanation(
      QStringLiteral("Der sogenannte Binomialkoeffizient n über k beschreibt, wie viele Möglichkeiten es gibt, aus n "
                     "vorgegebenen Elementen eine Teilmenge von k Elementen auszuwählen."),
      this));
  layout->addWidget(Explanation(
      QStringLiteral("Zu wissen, wie viele Möglichkeiten es für Teilmengen gibt, ist beispielsweise für die "
                     "Errechnung der Chancen für 6 Richtige im Lotto wichtig."),
      this));
  layout->addWidget(Explanation(QStringLiteral("Geben Sie dafür 49 als n und 6 als k ein."), this));

  // Each field takes at most two characters and only digits, so n and k arrive as text from 0 to
  // 99 or as an empty string; range and emptiness checks are left to kw::ComputeNOverK.
  auto makeEdit = [this](const char* name) {
    auto* edit = Named(new QLineEdit(this), name);
    edit->setMaxLength(2);
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
    edit->setFixedWidth(40);
    return edit;
  };
  e1 = makeEdit("e1");
  e2 = makeEdit("e2");
  auto* inputs = new QFormLayout;
  inputs->addRow(QStringLiteral("n"), e1);
  inputs->addRow(QStringLiteral("k"), e2);
  layout->addLayout(inputs);

  p1 = Named(new QFrame(this), "p1");
  p1->setFrameShape(QFrame::StyledPanel);
  L1 = Named(new QLabel(p1), "L1");
  L1->setAlignment(Qt::AlignCenter);
  L1->setTextInteractionFlags(Qt::TextSelectableByMouse);
  auto* panel = new QHBoxLayout(p1);
  panel->addWidget(L1);
  layout->addWidget(p1);

  bsSkinSpeedButton1 = Named(new QPushButton(QStringLiteral("&Berechnen"), this), "bsSkinSpeedButton1");
  bsSkinSpeedButton3 = Named(new QPushButton(QStringLiteral("Sch&ließen"), this), "bsSkinSpeedButton3");
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(bsSkinSpeedButton1);
  buttons->addWidget(bsSkinSpeedButton3);
  layout->addLayout(buttons);
  layout->addStretch();

  connect(bsSkinSpeedButton1, &QPushButton::clicked, this, &FNueberK::bsSkinSpeedButton1Click);
  connect(bsSkinSpeedButton3, &QPushButton::clicked, this, &QWidget::close);
  // Enter in either field computes, just as the button does.
  for (QLineEdit* edit : {e1, e2}) connect(edit, &QLineEdit::returnPressed, this, &FNueberK::bsSkinSpeedButton1Click);
  setFixedWidth(360);
}

FNueberK::~FNueberK() {
  // Cleared only while the registry still points here, so a window registered later keeps its
  // entry.
  if (state_.windows.nueberK == this) state_.windows.nueberK = nullptr;
}

void FNueberK::bsSkinSpeedButton1Click() {
  // A non-empty message means the input was refused; otherwise value holds the result text,
  // already formatted with the locale.
  const kw::NOverKResult result = kw::ComputeNOverK(e1->text().toStdString(), e2->text().toStdString(), state_.locale);
  if (!result.message.empty()) {
    L1->clear();  // the last result belongs to other numbers
    state_.prompter.Information(QString::fromStdString(result.message));
    return;
  }
  L1->setText(QString::fromStdString(result.value));
}

FNueberK* OpenBinomialWindow(AppState& state, QWidget* owner) {
  // No pointer is kept here because the constructor stores itself in state.windows.nueberK; with
  // owner as parent, Qt deletes the window along with its owner.
  if (!state.windows.nueberK) new FNueberK(state, owner);
  BringUp(state.windows.nueberK);
  return state.windows.nueberK;
}
