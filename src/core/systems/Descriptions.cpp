/*
 * Builds the German display texts for slip systems and tip-center systems from the slip-system
 * table and a catalogue entry. The slip texts build on each other: the label and the short
 * description read z and r from ScheinSysteme, and the long description appends the full-system
 * row count C(z, 6) for reduced systems and the own-scheme sentence. CenterSystemDescription
 * returns separate lines: a size line, notes for systems 1..9, an empty separator, the hit-picture
 * explanation, one line for each hit count 3..6 and the bank-number line.
 */
#include "systems/Descriptions.h"

#include "common/Binomial.h"
#include "systems/SlipSystems.h"

namespace kw {

// Starts with a blank because it is appended directly after the end of another sentence.
const char* const kOwnSlipSchemeSentence =
    " Die Reihen sind ein eigenes Abwicklungsschema von Kugelwerk. Ein echter Systemschein wird nach der amtlichen "
    "Tabelle der Lotteriegesellschaft ausgewertet, die andere Reihen bilden kann.";

namespace {

std::string N(long long v) { return std::to_string(v); }

}  // namespace

std::string SlipSystemLabel(int s) {
  // The guard keeps an unknown s from indexing ScheinSysteme; the caller gets an empty string.
  if (!IsSlipSystem(s)) return {};
  const auto& sys = ScheinSysteme()[static_cast<std::size_t>(s)];
  // "A: " marks a reduced system and "V: " a full one.
  return std::string(IsReducedSlipSystem(s) ? "A: " : "V: ") + N(sys.z) + " Zahlen in " + N(sys.r) + " Reihen";
}

std::string SlipSystemShortDescription(int s) {
  if (!IsSlipSystem(s)) return {};
  const auto& sys = ScheinSysteme()[static_cast<std::size_t>(s)];
  return N(sys.z) + " Zahlen werden in " + N(sys.r) + " Reihen als " +
         (IsReducedSlipSystem(s) ? "VEW-System" : "Vollsystem") + " kombiniert.";
}

std::string SlipSystemLongDescription(int s) {
  std::string text = SlipSystemShortDescription(s);
  if (IsReducedSlipSystem(s)) {
    const auto& sys = ScheinSysteme()[static_cast<std::size_t>(s)];
    // For a reduced system over 9 numbers this adds Binomial(9, 6) = 84: "In einem Vollsystem
    // wären aus 9 Zahlen 84 Reihen zu bilden."
    text += " In einem Vollsystem wären aus " + N(sys.z) + " Zahlen " +
            std::to_string(Binomial(sys.z, 6)) + " Reihen zu bilden.";
  }
  if (IsOwnSlipScheme(s)) text += kOwnSlipSchemeSentence;
  return text;
}

std::vector<std::string> CenterSystemDescription(int n, const TCenterSystem& system, const std::string& slipName,
                                                 const std::vector<int>& banks, const NumberLocale& loc) {
  std::vector<std::string> lines;
  // The count of numbers played is the z non-bank numbers plus the bz bank numbers.
  lines.push_back("Das System verarbeitet " + N(system.z + system.bz) + " Zahlen in " + N(system.r) + " Reihen.");
  // slipName is only used for systems 1..9, so callers need to supply it only for them.
  if (n >= 1 && n <= 9)
    lines.push_back(" Die Reihen lassen sich unter Angabe lediglich der " + N(system.z) + " Zahlen" +
                    " in einigen Bundesländern als sog. VEW-System (VEW = verkürzte engere Wahl) namens " + slipName +
                    " spielen.");
  // The tip-center systems 1..9 share the rows of the slip systems 1..9.
  if (n >= 1 && n <= 9 && IsOwnSlipScheme(n))
    lines.push_back(" Die Reihen sind ein eigenes Abwicklungsschema von Kugelwerk; das amtliche VEW-System " +
                    slipName + " kann andere Reihen haben.");
  // The empty string is a blank line that separates the size part from the hit picture.
  lines.emplace_back();
  lines.push_back(
      "Trefferbild:  Für jeweils 3, 4, 5 und 6 Übereinstimmungen von getippten Zahlen und den Gewinnzahlen "
      "(Treffern) wird angegeben, ob das System eine Gewinngarantie gibt oder zu wieviel Prozent bei X Treffern X "
      "Richtige erzielt werden.");
  // With no bank numbers (bz 0) no assumption sentence is added; otherwise the sentence is
  // singular or plural.
  if (system.bz == 1)
    lines.push_back(" Die folgenden Angaben unterstellen, dass die gewählte Bankzahl getroffen wurde.");
  else if (system.bz > 1)
    lines.push_back(" Die folgenden Angaben unterstellen, dass die gewählten Bankzahlen getroffen wurden.");
  for (int x = 3; x <= 6; ++x) {
    // treffer holds the values for 3, 4, 5 and 6 hits at indexes 0..3.
    const double t = system.treffer[static_cast<std::size_t>(x - 3)];
    const std::string X = N(x);
    // A share of exactly 100 is worded as a guarantee instead of a percentage.
    if (t == 100) {
      lines.push_back("Bei " + X + " Treffern gibt es eine Garantie für " + X + " Richtige.");
    } else if (t < 0) {
      // A marker, not a share: say why there is no percentage instead of printing a negative one.
      // With so many numbers played that fewer than 6 - X stay unplayed, X hits cannot happen.
      const bool impossible = 49 - (system.z + system.bz) < 6 - x;
      lines.push_back(impossible ? "Bei " + X + " Treffern: Diese Trefferzahl kann bei so vielen getippten Zahlen nicht vorkommen."
                                 : "Bei " + X + " Treffern: Für diese Trefferzahl wird kein Anteil angegeben.");
    } else {
      // Printed with four decimals in the number style of loc.
      lines.push_back("Bei " + X + " Treffern gibt es in " + FormatNumber(t, 4, loc) + " % der Fälle " + X +
                      " Richtige.");
    }
  }
  // If fewer bank numbers are passed than bz, "?" stands in the sentence instead of reading past
  // the vector.
  auto b = [&](std::size_t i) { return i < banks.size() ? N(banks[i]) : std::string("?"); };
  // A bz above 3 gets no bank-number sentence.
  if (system.bz == 1) {
    lines.push_back(" Die Zahl " + b(0) + " wurde als Bankzahl bestimmt.");
  } else if (system.bz == 2) {
    lines.push_back(" Die Zahlen " + b(0) + " und " + b(1) + " wurden als Bankzahlen bestimmt.");
  } else if (system.bz == 3) {
    lines.push_back(" Die Zahlen " + b(0) + ", " + b(1) + " und " + b(2) + " wurden als Bankzahlen bestimmt.");
  }
  return lines;
}

}  // namespace kw
