// What other users and a second copy of the program get to see and to undo: the private
// temporary folder, the data folder's mode, the stamps that stop a save over another's change,
// and the only addresses the program hands to the browser.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <thread>

#include "common/AtomicFile.h"
#include "common/DataFolder.h"
#include "common/FileStamp.h"
#include "common/TempFolder.h"
#include "common/WebAddress.h"

namespace fs = std::filesystem;

namespace {

// Removing first clears what an earlier run with the same pid may have left, so each test starts
// from an empty folder; the pid in the name keeps concurrent test processes apart.
fs::path FreshFolder(const char* name) {
  fs::path dir = fs::temp_directory_path() / (std::string("kw-private-") + name + "-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

// Only the permission bits are compared, so the file type never enters the checks against
// kOwnerOnly.
fs::perms Mode(const fs::path& p) { return fs::status(p).permissions(); }

// owner_all is read, write and execute for the owner and nothing for group or others, the mode
// 0700.
constexpr fs::perms kOwnerOnly = fs::perms::owner_all;

// The pid of a process that has ended.
pid_t DeadPid() {
  const pid_t child = ::fork();
  // The child leaves with _exit, so it does not run the parent's exit handlers or the test
  // framework's teardown; waitpid then reaps it, and its pid no longer names a running process.
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

}  // namespace

// The folder must exist only while temp is in scope: when the inner block ends, its destructor has
// to remove it even though it still holds a file.
TEST(PrivateTempFolder, IsOursAloneAndGoesWithTheRun) {
  const fs::path base = FreshFolder("temp");
  fs::path made;
  {
    const kw::PrivateTempFolder temp(base);
    made = temp.Path();
    ASSERT_FALSE(made.empty());
    EXPECT_EQ(made.parent_path(), base);
    EXPECT_EQ(Mode(made), kOwnerOnly);
    // The file inside makes the removal check cover a folder that is not empty.
    ASSERT_EQ(kw::WriteFileAtomically(made / "tmp.tmp", kw::Bytes{1, 2}), "");
    const kw::PrivateTempFolder second(base);  // a second run beside it gets its own
    EXPECT_NE(second.Path(), made);
  }
  EXPECT_FALSE(fs::exists(made));
  fs::remove_all(base);
}

TEST(PrivateTempFolder, FoldersOfEndedRunsAreRemovedOthersKept) {
  const fs::path base = FreshFolder("abandoned");
  // Both names use the program's prefix and a pid; only the folder whose pid belongs to an ended
  // process may go, and the one with this test's own pid stays.
  const fs::path dead = base / ("kugelwerk-" + std::to_string(DeadPid()) + "-abcdef");
  const fs::path alive = base / ("kugelwerk-" + std::to_string(::getpid()) + "-abcdef");
  // foreign has no pid part and otherProgram has another prefix; both must survive, and the count
  // returned covers only the one folder removed.
  const fs::path foreign = base / "kugelwerk-hilfe";
  const fs::path otherProgram = base / "anderes-1-abcdef";
  for (const fs::path& p : {dead, alive, foreign, otherProgram}) fs::create_directories(p / "inhalt");
  EXPECT_EQ(kw::RemoveAbandonedTempFolders(base), 1);
  EXPECT_FALSE(fs::exists(dead));
  for (const fs::path& p : {alive, foreign, otherProgram}) EXPECT_TRUE(fs::exists(p)) << p;
  fs::remove_all(base);
}

TEST(DataFolder, IsCreatedPrivateAndAnExistingOneKeepsItsMode) {
  const fs::path base = FreshFolder("data");
  // With a mask of 022 a plain mkdir would leave group and other bits set, so expecting 0700 shows
  // that CreatePrivateFolder sets the mode itself; the old mask is restored at once so later tests
  // are not affected.
  const mode_t oldMask = ::umask(022);
  const fs::path nested = base / "share" / "Kugelwerk";
  EXPECT_EQ(kw::CreatePrivateFolder(nested), "");
  ::umask(oldMask);
  EXPECT_EQ(Mode(nested), kOwnerOnly);
  // The folders created on the way get the same owner-only mode, not just the last one.
  EXPECT_EQ(Mode(base / "share"), kOwnerOnly);
  const auto shared = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec;
  // A mode the user gave an existing folder is kept: the second call must not tighten it back to
  // 0700.
  fs::permissions(nested, shared);
  EXPECT_EQ(kw::CreatePrivateFolder(nested), "");
  EXPECT_EQ(Mode(nested), shared);
  // A regular file standing where a folder is needed makes the creation fail, and the message
  // names the full path asked for.
  ASSERT_EQ(kw::WriteFileAtomically(base / "datei", kw::Bytes{1}), "");
  EXPECT_EQ(kw::CreatePrivateFolder(base / "datei" / "x"),
            "Ich kann den Datenordner " + (base / "datei" / "x").string() +
                " nicht anlegen.\n\nOhne ihn kann ich keine Daten speichern.");
  fs::remove_all(base);
}

TEST(FileStamps, ASaveOverAFileChangedSinceItWasReadIsRefused) {
  const fs::path dir = FreshFolder("stamps");
  const fs::path file = dir / "LoSaNeu.tpp";
  const kw::Bytes ours{1, 2, 3, 4}, theirs{9, 9, 9, 9};
  // Each way another program may change the file after we read it.
  const struct {
    const char* how;
    void (*change)(const fs::path&, const kw::Bytes&);
  } changes[] = {
      {"replaced atomically", [](const fs::path& f, const kw::Bytes& b) { ASSERT_EQ(kw::WriteFileAtomically(f, b), ""); }},
      {"rewritten in place, same size",
       [](const fs::path& f, const kw::Bytes&) {
         // Size and content stay the same and only the modification time moves by one second, so
         // the stamp must also cover the time.
         fs::last_write_time(f, fs::last_write_time(f) + std::chrono::seconds(1));
       }},
      {"removed", [](const fs::path& f, const kw::Bytes&) { fs::remove(f); }},
  };
  // Each round writes our bytes again and records a fresh stamp, so no case depends on the one
  // before.
  for (const auto& c : changes) {
    SCOPED_TRACE(c.how);
    ASSERT_EQ(kw::WriteFileAtomically(file, ours), "");
    kw::FileStamps stamps;
    stamps.Record(file);
    EXPECT_EQ(stamps.CheckUnchanged(file), "");
    c.change(file, theirs);
    // In the removed case nothing can be read, and comparing again afterwards shows that the
    // refused save did not bring the file back.
    const auto before = kw::ReadWholeFile(file);
    EXPECT_EQ(stamps.Write(file, kw::Bytes{5}), kw::ChangedOnDiskMessage(file));
    EXPECT_EQ(kw::ReadWholeFile(file), before) << "their change stays";
  }
  // Our own save records the new stamp: the next save goes through; an unrecorded file is free.
  kw::FileStamps stamps;
  ASSERT_EQ(kw::WriteFileAtomically(file, ours), "");
  stamps.Record(file);
  EXPECT_EQ(stamps.Write(file, kw::Bytes{6}), "");
  // The second save goes through only because Write records the new stamp after its own write.
  EXPECT_EQ(stamps.Write(file, kw::Bytes{7}), "");
  EXPECT_EQ(kw::ReadWholeFile(file), kw::Bytes{7});
  // A file that was never recorded is written without any check.
  EXPECT_EQ(stamps.Write(dir / "neu.kgl", kw::Bytes{8}), "");
  EXPECT_EQ(kw::ChangedOnDiskMessage(file),
            "Die Datei LoSaNeu.tpp (Ordner " + dir.string() +
                ") wurde geändert, seit ich sie gelesen habe, wohl von einem zweiten Kugelwerk oder einem anderen "
                "Programm.\n\nSpeichere ich jetzt, ginge diese Änderung verloren. Bitte öffnen Sie die Datei neu oder "
                "starten Sie Kugelwerk neu.\n\nIch breche ab.");
  fs::remove_all(dir);
}

// From the cases: the scheme is accepted in any case, it needs two slashes and a non-empty host,
// user, port and fragment are allowed, and any blank or line break is refused.
TEST(WebAddress, OnlyHttpAndHttpsWithAHost) {
  const struct {
    const char* text;
    bool web;
  } cases[] = {
      {"https://www.example.org/quoten?q=1", true},
      {"http://example.org", true},
      {"HTTPS://Example.org/", true},
      {"https://user@example.org:8443/x#y", true},
      {"file:///etc/passwd#", false},
      {"smb://server/share", false},
      {"javascript:alert(1)", false},
      {"mailto:a@example.org", false},
      {"ftp://example.org/", false},
      {"https:/example.org", false},
      {"https://", false},
      {"https://:80/", false},
      {"https://exa mple.org/", false},
      {"https://example.org/\nfile:///etc/passwd", false},
      {"www.example.org", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(kw::IsWebAddress(c.text), c.web) << c.text;
  EXPECT_EQ(kw::AddressRefusedMessage("file:///etc/shadow#"),
            "Die Adresse \"file:///etc/shadow#\" öffne ich nicht.\n\nIch öffne nur Web-Adressen, die mit http:// oder "
            "https:// beginnen.\n\nIch breche ab.");
  EXPECT_EQ(kw::DownloadTooLargeText(), "Die Datei ist größer als 16 MB.");
}
