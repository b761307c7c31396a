#pragma once
// The popularity models for the windows, and how the column "Quote ×" looks.
#include <QColor>
#include <QString>
#include <vector>

#include "data/TicketListing.h"
#include "popularity/PopularityColumn.h"

class AppState;
class GridModel;
class QTableView;

// The day's model, fitted on first use and again whenever the day's draws or quotas changed
// since; a refusal (too few quotas, quotas not loaded yet) is the model's error.
const kw::PopularityModel& PopularityModelOf(AppState& state, bool wednesday);
// Both days' models (each refitted as above).
kw::PopularityModels PopularityModelsOf(AppState& state);

// Light red below 0,85, light green above 1,15 (black text stays readable on both); invalid for
// plain cells.
QColor FactorBackground(kw::FactorTone tone);
// Colours the factor column of the model after the tones (one per grid row) and gives its heading
// the legend as tooltip.
void ShowFactorColumn(GridModel* model, int column, const std::vector<kw::FactorTone>& tones, const QString& legend);
// Shows the model's column `column` at visual place `place` (the factor beside the numbers it
// belongs to, not behind 26 number columns); the model keeps its order.
void ShowBeforeNumbers(QTableView* view, int column, int place);
std::vector<kw::FactorTone> TonesOf(const std::vector<kw::FactorCell>& cells);
// The legend after the day's model.
QString FactorLegendOf(AppState& state, bool wednesday);

// A ticket tab's listing with its syndicate names and the column "Quote ×".
kw::TicketListing ListTicketsWithFactors(AppState& state, const std::vector<kw::TGetippt>& tickets);
