// Every reader that takes a path meets a folder, a named pipe and a huge file where its file
// should be: it refuses with a German message (or nothing, where its caller words the refusal),
// never crashes, never waits on the pipe.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "analysis/AnalysisInput.h"
#include "common/AtomicFile.h"
#include "data/DrawHistory.h"
#include "data/QuotaFiles.h"
#include "data/TicketRecord.h"
#include "generator/GeneratorFiles.h"
#include "import/ImportRows.h"
#include "import/SheetReaders.h"
#include "settings/OptionsRecord.h"
#include "systems/RowFile.h"
#include "tipcenter/PoolFile.h"

namespace fs = std::filesystem;

namespace {

enum class Kind { Folder, Pipe, Huge };

struct Place {
  fs::path dir;
  explicit Place(const char* name) {
    dir = fs::temp_directory_path() / (std::string("kw-nonreg-") + name + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  ~Place() { fs::remove_all(dir); }
  // Puts a thing of that kind under `name` in the folder.
  fs::path Make(Kind kind, const std::string& name) const {
    const fs::path p = dir / name;
    if (kind == Kind::Folder) fs::create_directory(p);
    if (kind == Kind::Pipe) EXPECT_EQ(::mkfifo(p.c_str(), 0600), 0);
    if (kind == Kind::Huge) {
      EXPECT_EQ(kw::WriteFileAtomically(p, kw::Bytes{1}), "");
      fs::resize_file(p, kw::kMaxReadFileBytes + 1);  // sparse: costs no disk
    }
    return p;
  }
};

std::string Of(const std::optional<std::string>& message) { return message.value_or(""); }

// What each reader tells: its German message, or kRead when it returned content. The draw
// history takes a folder for a missing file (its caller then offers the download); the set files
// read only their first 64 KiB, so a huge one is no danger to them.
constexpr const char* kRead = "<gelesen>";
struct Reader {
  const char* file;
  std::function<std::string(const fs::path&)> read;
  bool saysWhy;     // the reader itself returns the message
  bool readsHuge;   // a huge file is read in part, by design
};

const Reader kReaders[] = {
    {"Poolzahlen.kwpo", [](const fs::path& p) { return kw::ReadPoolFile(p).message; }, true, false},
    {"tipps.kgl", [](const fs::path& p) { return kw::ReadTicketFile(p).error; }, true, false},
    {"reihen.lot6", [](const fs::path& p) { return kw::ReadRowFile(p).error; }, true, false},
    {"SaQuoten.lotq", [](const fs::path& p) { return kw::LoadQuotaFile(p, 50000).error; }, true, false},
    {"tabelle.xlsx", [](const fs::path& p) { return kw::ReadExcelSheet(p).error; }, true, false},
    {"reihen.csv", [](const fs::path& p) { return kw::ImportDelimitedFile(p).error; }, true, false},
    {"alt.rei", [](const fs::path& p) { return kw::ImportReiFile(p).error; }, true, false},
    {"LoSaNeu.tpp",
     [](const fs::path& p) {
       kw::DrawLoadReport report;
       const bool none = kw::LoadSaturdayDraws(p.parent_path(), nullptr, &report).empty();
       return !report.errors.empty() ? report.errors.front() : none ? std::string() : kRead;
     },
     false, false},
    {"optionen.lop", [](const fs::path& p) { return kw::ReadOptionsFile(p) ? kRead : ""; }, false, false},
    {"memo.nkgl", [](const fs::path& p) { return kw::ReadMemoFile(p) ? kRead : ""; }, false, false},
    {"Bankzahlen.genz", [](const fs::path& p) { return kw::ReadSetFile(p, 0) ? kRead : ""; }, false, true},
};

}  // namespace

TEST(NonRegularFiles, TheWholeFileReaderRefusesAndTheMessageSaysWhy) {
  const Place place("whole");
  const struct {
    Kind kind;
    const char* reason;
  } cases[] = {{Kind::Folder, "Unter diesem Namen liegt ein Ordner, keine Datei."},
               {Kind::Pipe, "Unter diesem Namen liegt keine gewöhnliche Datei."},
               {Kind::Huge, "Sie ist mit 268.435.457 Bytes viel zu groß."}};
  for (const auto& c : cases) {
    const fs::path p = place.Make(c.kind, "ding" + std::to_string(static_cast<int>(c.kind)));
    EXPECT_FALSE(kw::ReadWholeFile(p).has_value()) << c.reason;
    EXPECT_EQ(kw::ReadFailedMessage(p), "Ich kann die Datei " + p.filename().string() + " nicht lesen (Ordner " +
                                            place.dir.string() + ").\n\n" + c.reason + "\n\nIch breche ab.");
  }
  EXPECT_NE(kw::ReadFailedMessage(place.dir / "fehlt").find("Sie fehlt, oder es fehlt das Leserecht."), std::string::npos);
}

TEST(NonRegularFiles, EveryReaderRefusesAFolderAPipeAndAHugeFile) {
  for (Kind kind : {Kind::Folder, Kind::Pipe, Kind::Huge}) {
    for (const Reader& r : kReaders) {
      const Place place("each");
      const fs::path p = place.Make(kind, r.file);
      SCOPED_TRACE(std::string(r.file) + " as kind " + std::to_string(static_cast<int>(kind)));
      const std::string told = r.read(p);
      if (kind == Kind::Huge && r.readsHuge) continue;
      EXPECT_NE(told, kRead);
      if (r.saysWhy && kind != Kind::Huge) EXPECT_NE(told.find("Ich "), std::string::npos) << told;
      if (r.saysWhy && kind == Kind::Huge) EXPECT_FALSE(told.empty());
    }
  }
}
