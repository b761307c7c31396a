/*
 * Ties the program state to the popularity models and to how the factor column looks. Models come
 * from state.popularity per draw day, fed with that day's draws and quotas. Factor tones become
 * background colours and a heading tooltip on a GridModel column. Ticket listings get both days'
 * models plus the syndicate names.
 */
#include "common/Popularity.h"

#include <QHeaderView>
#include <QTableView>

#include "common/AppState.h"
#include "common/GridModel.h"
#include "syndicate/Syndicates.h"

const kw::PopularityModel& PopularityModelOf(AppState& state, bool wednesday) {
  return wednesday ? state.popularity.Model(state.Day(DrawDay::Wednesday).draws, state.Day(DrawDay::Wednesday).quotas, true)
                   : state.popularity.Model(state.Day(DrawDay::Saturday).draws, state.Day(DrawDay::Saturday).quotas, false);
}

kw::PopularityModels PopularityModelsOf(AppState& state) {
  // Saturday's model first, then Wednesday's.
  return {&PopularityModelOf(state, false), &PopularityModelOf(state, true)};
}

QColor FactorBackground(kw::FactorTone tone) {
  switch (tone) {
    case kw::FactorTone::Low:
      return QColor(255, 199, 199);
    case kw::FactorTone::High:
      return QColor(198, 239, 206);
    case kw::FactorTone::Plain:
      break;
  }
  // Plain tones give an invalid colour, which GridModel paints as no background.
  return {};
}

void ShowFactorColumn(GridModel* model, int column, const std::vector<kw::FactorTone>& tones, const QString& legend) {
  std::vector<QColor> colours;
  colours.reserve(tones.size());
  for (kw::FactorTone t : tones) colours.push_back(FactorBackground(t));
  model->SetColumnBackgrounds(column, std::move(colours));
  model->SetHeaderToolTip(column, legend);
}

void ShowBeforeNumbers(QTableView* view, int column, int place) {
  QHeaderView* header = view->horizontalHeader();
  // A column or place outside the heading's sections does nothing.
  if (column < 0 || column >= header->count() || place < 0 || place >= header->count()) return;
  // moveSection takes visual indexes, so the column's current place is looked up; when it is
  // already there, nothing moves.
  if (header->visualIndex(column) != place) header->moveSection(header->visualIndex(column), place);
}

std::vector<kw::FactorTone> TonesOf(const std::vector<kw::FactorCell>& cells) {
  std::vector<kw::FactorTone> tones;
  tones.reserve(cells.size());
  for (const kw::FactorCell& c : cells) tones.push_back(c.tone);
  return tones;
}

QString FactorLegendOf(AppState& state, bool wednesday) {
  return QString::fromStdString(kw::FactorLegend(&PopularityModelOf(state, wednesday), wednesday));
}

kw::TicketListing ListTicketsWithFactors(AppState& state, const std::vector<kw::TGetippt>& tickets) {
  // models must stay alive during ListTickets, which receives its address.
  const kw::PopularityModels models = PopularityModelsOf(state);
  return kw::ListTickets(tickets, SyndicateNamesOf(state), &models);
}
