/*
 * Checks the generate command against the generator library. The same seed must give identical
 * output across runs and the same rows as kw::Generate called directly with matching settings.
 * Wrong options must exit 2 with a German message on standard error. The expected text is built
 * from the library's result with NumberText, so the header wording and the rows are compared
 * together.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "CliRun.h"
#include "generator/Generator.h"

TEST(GenerateCli, SameSeedSameRowsAsTheGenerator) {
  // Number count, row count, banks, killers, favourite and a fixed seed. A second run with these
  // arguments must print byte-identical output.
  const std::vector<std::string> args = {"generate", "--numbers", "7",        "--rows",      "25",
                                         "--bank",   "7,19",      "--killer", "1,2",         "--favourite",
                                         "3",        "--seed",    "123456789"};
  const CliRun first = Cli(args);
  ASSERT_EQ(first.code, 0) << first.err;
  EXPECT_EQ(first.err, "");
  EXPECT_EQ(Cli(args).out, first.out);

  // The same settings as the arguments, with SetOf turning each list into the library's set type;
  // the seed is passed to Generate itself.
  kw::GeneratorState s;
  s.numbers = 7;
  s.rows = 25;
  s.bank = kw::SetOf({7, 19});
  s.killer = kw::SetOf({1, 2});
  s.favourite = kw::SetOf({3});
  ASSERT_EQ(kw::Generate(s, 123456789), "");
  // Two header lines naming the banks, killers and favourite, then one line per generated row.
  std::string expected = "Unter Berücksichtigung der Bankzahlen 7 19 und der Quotenkiller 1 2\n"
                         " und des Favoriten 3 brachte die Auswahl folgende Zufallsreihen:\n";
  for (kw::NumberSet row : s.result) expected += kw::NumberText(row) + "\n";
  EXPECT_EQ(first.out, expected);

  std::vector<std::string> other = args;
  // Changing only the seed must change the output, which shows the seed reaches the generator.
  other.back() = "987654321";
  EXPECT_NE(Cli(other).out, first.out);
}

TEST(GenerateCli, HelpAndRefusals) {
  CliRun r = Cli({"generate", "--help"});
  EXPECT_EQ(r.code, 0);
  EXPECT_NE(r.out.find("kugelwerk-cli generate --numbers N --rows T"), std::string::npos);
  EXPECT_NE(Cli({"--help"}).out.find("generate --numbers N"), std::string::npos);

  // One case per refusal: missing --numbers or --rows; 5 below the 6 to 32 range; rows 0, 1.5 and
  // 1,000; a repeated option; a negative seed; 50 as a bank; one number as both bank and killer;
  // six banks; five banks with 44 rows; 28 killers; 18 favourites; and an unknown option.
  struct Case {
    std::vector<std::string> args;
    const char* message;  // a part of the message on standard error
  } cases[] = {
      {{"generate", "--rows", "12"}, "--numbers"},
      {{"generate", "--numbers", "6"}, "--rows"},
      {{"generate", "--numbers", "5", "--rows", "12"}, "6 bis 32"},
      {{"generate", "--numbers", "6", "--rows", "0"}, "ganze Zahl von 1 bis 9.999"},
      {{"generate", "--numbers", "6", "--rows", "1.5"}, "ganze Zahl von 1 bis 9.999"},
      {{"generate", "--numbers", "6", "--rows", "1,000"}, "ganze Zahl von 1 bis 9.999"},
      {{"generate", "--numbers", "6", "--rows", "12", "--rows", "13"}, "doppelt angegeben"},
      {{"generate", "--numbers", "6", "--rows", "12", "--seed", "-1"}, "--seed"},
      {{"generate", "--numbers", "6", "--rows", "12", "--bank", "1,50"}, "nicht zwischen 1 und 49"},
      {{"generate", "--numbers", "6", "--rows", "12", "--bank", "1", "--killer", "1"}, "mehr als einer"},
      {{"generate", "--numbers", "6", "--rows", "12", "--bank", "1,2,3,4,5,6"},
       "Bitte reduzieren Sie die Anzahl der Bankzahlen."},
      {{"generate", "--numbers", "6", "--rows", "44", "--bank", "1,2,3,4,5"}, "und Bankzahlen lässt keine"},
      {{"generate", "--numbers", "6", "--rows", "9999", "--killer",
        "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28"},
       "Dieser Quotenkiller wird daher nicht gewählt."},
      {{"generate", "--numbers", "30", "--rows", "12", "--favourite", "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18"},
       "höchstens 17 Favoriten"},
      {{"generate", "--numbers", "6", "--rows", "12", "--nummern", "6"}, "Unbekannte Angabe"},
  };
  for (const Case& c : cases) {
    r = Cli(c.args);
    EXPECT_EQ(r.code, 2) << testing::PrintToString(c.args);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
}
