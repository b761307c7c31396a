// A save that is killed, or that runs out of disk, never leaves a half file behind: the file is
// either the complete old or the complete new version.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "common/AtomicFile.h"
#include "data/DrawRecord.h"
#include "data/TicketRecord.h"
#include "settings/OptionsRecord.h"

namespace fs = std::filesystem;

namespace {

// Two complete, different contents for one file; after any interrupted save the file must equal
// one of them byte for byte.
struct Versions {
  kw::Bytes a, b;
};

fs::path FreshFolder(const char* name) {
  // The process id keeps parallel runs apart, and the removal clears whatever an earlier run left.
  fs::path dir = fs::temp_directory_path() / (std::string("kw-") + name + "-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

// The real Saturday history and its first half: two complete, different draw files.
Versions DrawVersions() {
  // The shipped history must exist and be larger than 40.000 bytes; its first half becomes the
  // second version.
  auto bytes = kw::ReadWholeFile(fs::path(KW_SHIPPED_DIR) / "LoSaBasis.tpp");
  EXPECT_TRUE(bytes && bytes->size() > 40'000);
  const auto draws = kw::DecodeDraws(*bytes);
  const std::vector<kw::TGewZahlen> half(draws.begin(), draws.begin() + static_cast<long>(draws.size() / 2));
  return {kw::EncodeDraws(draws), kw::EncodeDraws(half)};
}

Versions TicketVersions() {
  // 600 and 250 tickets with different numbers give encodings that differ in length and content.
  std::vector<kw::TGetippt> many(600), few(250);
  for (std::size_t i = 0; i < many.size(); ++i) {
    many[i].Nr = static_cast<std::int32_t>(i);
    if (i < few.size()) few[i].Nr = static_cast<std::int32_t>(1000 + i);
  }
  return {kw::EncodeTickets(many), kw::EncodeTickets(few)};
}

Versions OptionsVersions() {
  // One record is the default; the other differs from it in two fields.
  kw::OptionsRecord one, two;
  two.federalState = 3;
  two.printCorrectionH = -10;
  return {kw::EncodeOptions(one), kw::EncodeOptions(two)};
}

bool IsOneOf(const fs::path& file, const Versions& v) {
  // A missing or unreadable file counts as neither version.
  const auto now = kw::ReadWholeFile(file);
  return now && (*now == v.a || *now == v.b);
}

}  // namespace

TEST(CrashSafeWrite, KilledSavesLeaveTheOldOrTheNewFileWhole) {
  const fs::path dir = FreshFolder("kill");
  const Versions draws = DrawVersions(), tickets = TicketVersions(), options = OptionsVersions();
  ASSERT_NE(tickets.a.size(), 0u);
  const fs::path drawFile = dir / "LoSaBasis.tpp", ticketFile = dir / "tipps.kgl", optionsFile = dir / "optionen.dat";
  // Each file starts as version a, so it is already complete before the first child starts.
  ASSERT_EQ(kw::WriteFileAtomically(drawFile, draws.a), "");
  ASSERT_EQ(kw::WriteFileAtomically(ticketFile, tickets.a), "");
  ASSERT_EQ(kw::WriteOptionsFile(optionsFile, kw::OptionsRecord{}), "");

  // A fixed seed gives the same delays on every run.
  std::mt19937 random(20261214);
  std::uniform_int_distribution<int> delayUs(0, 12'000);
  int killedMidWork = 0;
  // Each of the 300 children is killed after 0 to 12 ms, at some point in its save loop.
  for (int round = 0; round < 300; ++round) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Saves in a loop until killed; never returns into the test.
      for (unsigned i = 0;; ++i) {
        // Even turns write version b and odd turns version a, for all three files.
        const bool second = i % 2 == 0;
        kw::WriteFileAtomically(drawFile, second ? draws.b : draws.a);
        kw::WriteFileAtomically(ticketFile, second ? tickets.b : tickets.a);
        kw::OptionsRecord record;
        // The default record is what options.a encodes, so odd turns write version a of the
        // options as well.
        if (second) record = *kw::DecodeOptions(options.b);
        kw::WriteOptionsFile(optionsFile, record);
      }
    }
    std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    // Because the loop never ends, a child can only stop by the signal.
    killedMidWork += WIFSIGNALED(status) ? 1 : 0;
    ASSERT_TRUE(IsOneOf(drawFile, draws)) << "round " << round;
    ASSERT_TRUE(IsOneOf(ticketFile, tickets)) << "round " << round;
    ASSERT_TRUE(IsOneOf(optionsFile, options)) << "round " << round;
  }
  // Every one of the 300 children died by SIGKILL and none exited.
  EXPECT_EQ(killedMidWork, 300);
  fs::remove_all(dir);
}

// A file-size limit makes the disk "full" at a chosen size for the child alone.
TEST(CrashSafeWrite, AFullDiskReportsTheErrorInGermanAndKeepsTheOldFile) {
  const fs::path dir = FreshFolder("full");
  const Versions draws = DrawVersions();
  const fs::path file = dir / "LoSaBasis.tpp";
  // The file starts as the half history, and the full history is then written under the limit.
  ASSERT_EQ(kw::WriteFileAtomically(file, draws.b), "");

  int pipeFds[2];
  ASSERT_EQ(::pipe(pipeFds), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(pipeFds[0]);
    ::signal(SIGXFSZ, SIG_IGN);  // a write past the limit then fails with EFBIG like a full disk
    // The limit is a third of the new content's size, so the write fails partway through.
    const rlimit limit{static_cast<rlim_t>(draws.a.size() / 3), static_cast<rlim_t>(draws.a.size() / 3)};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    const std::string message = kw::WriteFileAtomically(file, draws.a);
    // The child's message can reach the parent only through the pipe, since the child ends with
    // _exit.
    [[maybe_unused]] const auto written = ::write(pipeFds[1], message.data(), message.size());
    ::_exit(0);
  }
  ::close(pipeFds[1]);
  std::string message;
  char buffer[512];
  // read returns 0 only once every write end is closed: the parent has closed its own, and the
  // child's closes when it exits.
  for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;) message.append(buffer, static_cast<std::size_t>(n));
  ::close(pipeFds[0]);
  ::waitpid(child, nullptr, 0);

  EXPECT_EQ(message, kw::WriteFailedMessage(file, "Beim Schreiben ist ein Fehler aufgetreten (Datenträger voll?)."));
  // The old content survives unchanged.
  EXPECT_EQ(kw::ReadWholeFile(file), draws.b);
  // Only the file itself is left in the folder, so the temporary file of the failed save is gone.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1) << "no temporary file is left";
  fs::remove_all(dir);
}

// What a killed save left behind is cleared at the next start, but not a save still running.
TEST(CrashSafeWrite, LeftoverTemporaryFilesAreRemovedOnceTheyAreOld) {
  const fs::path dir = FreshFolder("leftover");
  // Two of these names carry the kwtmp suffix of a save's temporary file; the other two are
  // ordinary files.
  for (const char* name : {"LoSaNeu.tpp.kwtmp123-0", "tipps.kgl.kwtmp456-1", "LoSaNeu.tpp", "notiz.txt"})
    ASSERT_EQ(kw::WriteFileAtomically(dir / name, kw::Bytes{1}), "");
  // Only one temporary file and one ordinary file are aged by two hours.
  fs::last_write_time(dir / "LoSaNeu.tpp.kwtmp123-0", fs::file_time_type::clock::now() - std::chrono::hours(2));
  fs::last_write_time(dir / "LoSaNeu.tpp", fs::file_time_type::clock::now() - std::chrono::hours(2));
  // Only the aged temporary file is removed: the fresh one stays, and ordinary files stay whatever
  // their age.
  EXPECT_EQ(kw::RemoveStaleTemporaryFiles(dir), 1);
  EXPECT_FALSE(fs::exists(dir / "LoSaNeu.tpp.kwtmp123-0"));
  EXPECT_TRUE(fs::exists(dir / "tipps.kgl.kwtmp456-1")) << "a save of the last hour may still be running";
  EXPECT_TRUE(fs::exists(dir / "LoSaNeu.tpp"));
  EXPECT_TRUE(fs::exists(dir / "notiz.txt"));
  fs::remove_all(dir);
}

TEST(CrashSafeWrite, AnySaveClearsTheOldLeftoversOfItsFolder) {
  const fs::path dir = FreshFolder("beside");  // a ticket folder, not the data folder
  ASSERT_EQ(kw::WriteFileAtomically(dir / "tipps.kgl.kwtmp1-0", kw::Bytes{1}), "");
  fs::last_write_time(dir / "tipps.kgl.kwtmp1-0", fs::file_time_type::clock::now() - std::chrono::hours(2));
  // Saving another file into the same folder is enough to remove the aged leftover there.
  ASSERT_EQ(kw::WriteFileAtomically(dir / "andere.kgl", kw::Bytes{2}), "");
  EXPECT_FALSE(fs::exists(dir / "tipps.kgl.kwtmp1-0"));
  fs::remove_all(dir);
}

TEST(CrashSafeWrite, ANewFileIsPrivateAndAReplacedFileKeepsItsPermissions) {
  const fs::path dir = FreshFolder("mode");
  const fs::path file = dir / "privat.kgl";
  // Under umask 022 alone, a new file would have been 0644.
  const mode_t oldMask = ::umask(022);  // the usual desktop setting, under which files were 0644
  ASSERT_EQ(kw::WriteFileAtomically(file, kw::Bytes{1, 2, 3}), "");
  ::umask(oldMask);
  // A new file gets only owner read and write, 0600.
  EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
  const auto shared = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
  // A file widened to 0640 keeps that mode when it is replaced.
  fs::permissions(file, shared);
  ASSERT_EQ(kw::WriteFileAtomically(file, kw::Bytes{4, 5}), "");
  EXPECT_EQ(fs::status(file).permissions(), shared);
  fs::remove_all(dir);
}
