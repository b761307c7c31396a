// Start-up: one running copy per data folder, and the data folder only the user can enter.
#include <QSignalSpy>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "TestSupport.h"
#include "common/DataFolder.h"
#include "shell/SingleCopy.h"
#include "shell/Startup.h"

namespace fs = std::filesystem;

class TestStartup : public QObject {
  Q_OBJECT

 private slots:
  // The second start asks the first to come forward and does not run; another data folder runs.
  void aSecondCopyOfTheSameDataFolderDoesNotRun() {
    QTemporaryDir dir;
    const fs::path data = fs::path(dir.path().toStdString()) / "Kugelwerk";
    fs::create_directories(data);
    SingleCopy first(data);
    QVERIFY(first.Acquire());
    QSignalSpy raised(&first, &SingleCopy::Raise);

    SingleCopy second(data);
    QVERIFY(!second.Acquire());
    QVERIFY(second.Forwarded());
    QVERIFY(raised.wait(2000) || raised.size() == 1);

    const fs::path other = fs::path(dir.path().toStdString()) / "Anderer";
    fs::create_directories(other);
    SingleCopy elsewhere(other);
    QVERIFY(elsewhere.Acquire());
  }

  // A copy that was killed leaves its lock and its socket behind; they do not block the next start.
  void theLockOfAnEndedCopyDoesNotBlock() {
    QTemporaryDir dir;
    const fs::path data(dir.path().toStdString());
    const pid_t child = ::fork();
    if (child == 0) {
      SingleCopy killed(data);
      ::_exit(killed.Acquire() ? 0 : 1);  // no destructor runs: lock file and socket stay
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    QCOMPARE(WEXITSTATUS(status), 0);
    QVERIFY(fs::exists(data / kw::kLockFileName));

    SingleCopy next(data);
    QVERIFY(next.Acquire());
    SingleCopy third(data);
    QVERIFY(!third.Acquire());
    QVERIFY(third.Forwarded());
  }

  // Created 0700 (the user's usual umask would have made it 0755).
  void theDataFolderIsCreatedPrivate() {
    TestEnv env;
    env.state->folders.data = env.state->folders.data / "neu" / "Kugelwerk";
    const mode_t oldMask = ::umask(022);
    PrepareDataFolder(*env.state);
    ::umask(oldMask);
    QCOMPARE(fs::status(env.state->folders.data).permissions(), fs::perms::owner_all);
    QVERIFY(fs::exists(env.state->DataFile("optionen.ini")));
    QVERIFY(env.prompter.Texts().isEmpty());
  }

  void theMessageOfASecondStart() {
    QCOMPARE(QString::fromStdString(kw::AlreadyRunningMessage("/home/anna/.local/share/Kugelwerk")),
             QStringLiteral("Kugelwerk läuft bereits mit dem Datenordner /home/anna/.local/share/Kugelwerk.\n\n"
                            "Zwei Kugelwerke mit denselben Daten würden einander die gespeicherten Änderungen "
                            "überschreiben. Bitte arbeiten Sie im schon geöffneten Fenster weiter.\n\nIch breche ab."));
  }
};

KW_QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
