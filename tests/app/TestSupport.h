#pragma once
// Shared by the window tests: offscreen platform, a fresh data folder, a scripted prompter.
#include <QApplication>
#include <QTemporaryDir>
#include <QtTest>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "common/AppLocale.h"
#include "common/AppState.h"
#include "common/Prompter.h"

// Must run before the QApplication exists: ctest and gtest discovery start us without a display.
#define KW_QTEST_MAIN(TestClass)                              \
  int main(int argc, char** argv) {                           \
    setenv("QT_QPA_PLATFORM", "offscreen", 0);                \
    QApplication app(argc, argv);                             \
    SetUpApplicationLocale(app);                              \
    app.setAttribute(Qt::AA_Use96Dpi, true);                  \
    TestClass tc;                                             \
    QTEST_SET_MAIN_SOURCE_PATH                                \
    return QTest::qExec(&tc, argc, argv);                     \
  }

// A temporary data folder with its own AppState; shipped data from the build.
struct TestEnv {
  QTemporaryDir dir;
  ScriptedPrompter prompter;
  std::unique_ptr<AppState> state;

  explicit TestEnv(bool withShippedData = false) {
    AppFolders f;
    f.program = std::filesystem::path(dir.path().toStdString()) / "program";
    f.data = std::filesystem::path(dir.path().toStdString()) / "data";
    f.temp = std::filesystem::path(dir.path().toStdString()) / "temp";
    f.shipped = withShippedData ? std::filesystem::path(KW_SHIPPED_DIR) : f.program / "none";
    f.help = std::filesystem::path(KW_HELP_DIR);
    std::filesystem::create_directories(f.program);
    std::filesystem::create_directories(f.data);
    std::filesystem::create_directories(f.temp);
    state = std::make_unique<AppState>(f, prompter);
    state->isOnline = [] { return false; };
    state->openUrl = [](const QUrl&) { return true; };
  }
};

// Whole files as bytes, for comparing what landed in a folder.
inline QString NativePath(const std::filesystem::path& path) { return QFile::decodeName(path.c_str()); }
inline QByteArray ReadAll(const std::filesystem::path& path) {
  QFile file(NativePath(path));
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
inline void WriteAll(const std::filesystem::path& path, const QByteArray& content) {
  QFile file(NativePath(path));
  QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  QCOMPARE(file.write(content), content.size());
}
