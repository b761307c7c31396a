#include "DataTestSupport.h"
#include "data/SaveTarget.h"

TEST(TicketSaveTarget, AddedExtensionAsksBeforeReplacing) {
  TempFolder dir;
  { std::ofstream(dir / "alt.kgl") << "x"; }
  // Typed without the extension: the dialog never saw "alt.kgl", so the save asks.
  const kw::SaveTarget typed = kw::TicketSaveTarget(dir / "alt");
  EXPECT_EQ(typed.file, dir / "alt.kgl");
  EXPECT_EQ(typed.question, "Die Datei „alt.kgl“ gibt es bereits.\n\nSoll sie ersetzt werden?");
  // With the extension the dialog asked already; a new name asks nothing.
  EXPECT_EQ(kw::TicketSaveTarget(dir / "alt.kgl").question, "");
  EXPECT_EQ(kw::TicketSaveTarget(dir / "neu").question, "");
  EXPECT_EQ(kw::TicketSaveTarget(dir / "neu").file, dir / "neu.kgl");
}
