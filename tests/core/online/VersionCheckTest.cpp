// Which version files announce a new version, and where the user is sent for it.
#include <gtest/gtest.h>

#include "online/VersionCheck.h"

TEST(VersionCheck, OnlyANewerVersionNumberCounts) {
  const struct {
    const char* server;
    bool newer;
  } cases[] = {
      {"4.6.0.0", true},  {"4.5.0.1", true},   {"5", true},          {"4.10.0.0", true},  // numbers, not text
      {"4.5.0.0", false}, {"4.5", false},      {"4.4.9.9", false},   {"3.99", false},
      {"<html>", false},  {"4.6.0.0 ", false}, {"4.6.0.0.1", false}, {"4.6.", false},
      {"", false},        {"v4.6", false},     {"-4.6", false},      {"99999999999999999999", false},
  };
  for (const auto& c : cases) EXPECT_EQ(kw::IsNewerVersion(c.server, "4.5.0.0"), c.newer) << c.server;
  EXPECT_EQ(kw::ParseVersion("4.10"), (std::array<long, 4>{4, 10, 0, 0}));
  // An installed version that cannot be parsed never reports an update.
  EXPECT_FALSE(kw::IsNewerVersion("4.6", "kaputt"));
}

// An empty template gives the default release page with the version filled in. A template with
// {version} gets it replaced, and one without is used as given. Any template that is not https
// (plain http, file, smb) falls back to the default page.
TEST(VersionCheck, TheReleasePageIsAlwaysHttps) {
  EXPECT_EQ(kw::ReleasePageAddress("", "4.6.0.0"), "https://downloads.kugelwerk.example/releases/4.6.0.0/");
  EXPECT_EQ(kw::ReleasePageAddress("https://example.org/k/{version}.deb", "4.6.0.0"), "https://example.org/k/4.6.0.0.deb");
  EXPECT_EQ(kw::ReleasePageAddress("https://example.org/neu", "4.6.0.0"), "https://example.org/neu");
  for (const char* refused : {"http://example.org/{version}", "file:///tmp/Update.exe", "smb://x/{version}"})
    EXPECT_EQ(kw::ReleasePageAddress(refused, "4.6"), "https://downloads.kugelwerk.example/releases/4.6/") << refused;
}
