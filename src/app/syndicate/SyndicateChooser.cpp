/*
 * Puts a caption, a syndicate combo and a "..." button into one margin-free row. The combo is
 * filled from the state once. The button opens the shared syndicate window, and each time that
 * window saves, the combo is refilled with the same choice kept where it still exists.
 */
#include "syndicate/SyndicateChooser.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "common/AppState.h"
#include "common/WidgetSupport.h"
#include "syndicate/Syndicates.h"
#include "syndicate/TFTippgemeinschaften.h"

SyndicateChooser::SyndicateChooser(AppState& state, int selectedNr, QWidget* parent) : QWidget(parent), state_(state) {
  setObjectName(QStringLiteral("SyndicateChooser"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->addWidget(new QLabel(QStringLiteral("Tippgemeinschaft:"), this));
  ComboTG = Named(new QComboBox(this), "ComboTG");
  ComboTG->setMinimumContentsLength(16);
  FillSyndicateCombo(ComboTG, state_, selectedNr);
  BTippgemeinschaften = Named(new QPushButton(QStringLiteral("..."), this), "BTippgemeinschaften");
  BTippgemeinschaften->setToolTip(QStringLiteral("Tippgemeinschaften anlegen und bearbeiten"));
  BTippgemeinschaften->setFixedWidth(32);
  row->addWidget(ComboTG, 1);
  row->addWidget(BTippgemeinschaften);
  connect(BTippgemeinschaften, &QPushButton::clicked, this, [this] {
    TFTippgemeinschaften* editor = OpenSyndicateWindow(state_, window());
    // Chosen() is evaluated before FillSyndicateCombo clears the list, so the previous number is
    // chosen again if it survived the save, otherwise "Kein TG-Schein".
    connect(editor, &TFTippgemeinschaften::Saved, this,
            [this] { FillSyndicateCombo(ComboTG, state_, Chosen()); }, Qt::UniqueConnection);
  });
}

// Reads the number stored as item data, not the visible text.
int SyndicateChooser::Chosen() const { return ChosenSyndicate(ComboTG); }
