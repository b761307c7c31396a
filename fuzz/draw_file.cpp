// Draw files as read from the data folder and as downloaded: checked, then used like the program does.
#include <cstdlib>

#include "FuzzInput.h"
#include "data/DrawHistory.h"
#include "data/DrawRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const kw::Bytes bytes = kwfuzz::AsBytes(data, size);
  for (const char* name : {"LoSaBasis.tpp", "LoSaNeu.tpp", "LoMiZahlen.tpp"}) {
    for (bool download : {false, true}) {
      if (!kw::CheckDrawBytes(bytes, name, download).empty()) continue;
      kw::DrawTable table = kw::DecodeDraws(bytes);
      // What the check lets through must be what the rest of the program expects.
      for (const auto& draw : table)
        for (std::uint8_t n : draw.GZ)
          if (n > kw::kNotGiven) std::abort();  // 0 and kNotGiven: not given
      if (name[2] == 'M') kw::RepairWednesdayDraws(table);
      kw::SaturdayBaseCount(table);
      for (const auto& draw : table) kw::FindDrawPosition(table, draw.datum);
    }
  }
  return 0;
}
