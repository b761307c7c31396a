// Everything a user types or a grid cell holds that the core turns into numbers or dates.
#include "FuzzInput.h"
#include "common/Dates.h"
#include "common/Format.h"
#include "common/NumberText.h"
#include "generator/Generator.h"
#include "grid/GridSort.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text = kwfuzz::AsText(data, size);
  kw::ParseDecimal(text);
  kw::ParseAmount(text);
  kw::ParseDateText(text);
  kw::ParseIsoDate(text);
  kw::ReadGridNumber(text);
  kw::ReadGridNumber(text, ".");
  kw::ReadGridDateTime(text);
  kw::ParseRowCount(text);
  return 0;
}
