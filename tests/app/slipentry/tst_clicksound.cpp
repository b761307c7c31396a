/*
 * Checks ClickSound against a fake player. A shell script named pw-play is put in a temporary
 * folder that becomes the whole PATH; when called with "-" as its first argument it copies its
 * standard input into heard.wav. The test then compares those bytes with kw::ClickWave() and
 * checks that the folder handed to ClickSound stays empty. An empty PATH then leaves no player to
 * find, yet Play is still counted.
 */
#include <QTemporaryDir>
#include <QtTest>

#include <fstream>
#include <iterator>

#include "slipentry/ClickSound.h"
#include "slipentry/ClickWave.h"

// The click reaches the desktop's sound player on its standard input; nothing is written to disk,
// and without any player it stays silent.
class ClickSoundTest : public QObject {
  Q_OBJECT
 private slots:
  void HandsTheWaveToThePlayer() {
    QTemporaryDir bin, folder;
    const QString heard = bin.filePath(QStringLiteral("heard.wav"));
    const QString player = bin.filePath(QStringLiteral("pw-play"));
    {
      std::ofstream script(player.toStdString());
      // The script writes only when its first argument is "-", so a player started without reading
      // standard input leaves no file and the size check fails.
      script << "#!/bin/sh\n[ \"$1\" = - ] && /bin/cat > '" << heard.toStdString() << "'\n";
    }
    QFile::setPermissions(player, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QByteArray oldPath = qgetenv("PATH");
    // Only the temporary folder is searched, so the fake player is the one found.
    qputenv("PATH", bin.path().toLocal8Bit());

    ClickSound sound(folder.path().toStdString());
    sound.Play();
    // The player runs in another process, so the size is polled until the whole wave has arrived
    // before the bytes are compared.
    QTRY_VERIFY(QFileInfo(heard).size() == static_cast<qint64>(kw::ClickWave().size()));
    std::ifstream in(heard.toStdString(), std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    QVERIFY(bytes == kw::ClickWave());
    QVERIFY(QDir(folder.path()).isEmpty());

    // With an empty PATH no player exists; Plays() still counts the attempt, which is all that can
    // be observed.
    qputenv("PATH", QByteArray());
    ClickSound silent(folder.path().toStdString());
    silent.Play();
    QCOMPARE(silent.Plays(), 1);
    qputenv("PATH", oldPath);
  }
};

QTEST_MAIN(ClickSoundTest)
#include "tst_clicksound.moc"
