#pragma once
// What one result page of the tip center holds: a catalogue system expanded over the chosen numbers.
#include <string>
#include <vector>

#include "common/Format.h"
#include "common/NumberSet.h"
#include "systems/Expansion.h"
#include "systems/RowFile.h"
#include "tipcenter/TipCenterState.h"

namespace kw {

struct ResultPage {
  int system = 0;
  std::string caption;                   // "Sucherg. 1.2"
  std::vector<int> P;                    // the non-bank numbers, ascending
  std::vector<int> B;                    // the bank numbers, ascending
  std::vector<Row6> rows;                // the catalogue expansion of the system over P and B
  std::vector<std::string> description;  // the lines for the page's description, bank numbers named
  int budget = 0;                        // the search's budget in Euro; 0 for a page picked from a list
};

// The page of system n (1..302) for search run `run` and sub-number `sub`, from the chosen
// non-bank numbers and bank numbers. rows stays empty when the numbers do not fit the system.
ResultPage BuildResultPage(int run, int sub, int n, NumberSet pool, NumberSet banks,
                           const NumberLocale& loc = NumberLocale::German());

// "Neu zuordnen": the page's system over a random order of P (positions drawn one by one, repeats
// skipped). Empty for a full system, whose rows every order gives alike (the page keeps what it
// shows), and for a page whose numbers do not fit.
std::vector<Row6> ReassignRows(const ResultPage& page, const RandomSource& random);

// "Sortieren": each row's numbers ascending, then the rows ascending by their numbers compared
// column by column (numerically, not as text); column 0 numbers the rows again. A cell that holds
// no number 1..49 sorts after every number, so empty rows end up at the bottom.
void SortResultRows(TextGrid& grid);

}  // namespace kw
