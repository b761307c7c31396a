#pragma once
// Everything that blocks on the user goes through this seam, so tests can script the answers.
#include <QString>
#include <QStringList>

class QPrinter;
class QWidget;

class Prompter {
 public:
  enum class Answer { Yes, No, Cancel, Help };
  enum class Kind { Information, Warning, Error, Confirmation };

  virtual ~Prompter() = default;

  // Message texts use '\n' for the line breaks.
  virtual void Information(const QString& text) = 0;
  virtual void Warning(const QString& text) = 0;
  virtual void Error(const QString& text) = 0;
  // Yes/No; true for Yes.
  virtual bool Confirm(const QString& text) = 0;
  virtual Answer ConfirmYesNoCancel(const QString& text) = 0;
  // Yes/No with a help button.
  virtual Answer ConfirmYesNoHelp(const QString& text) = 0;

  // Empty string when the user cancels.
  virtual QString OpenFileName(const QString& title, const QString& folder, const QString& filter) = 0;
  virtual QString SaveFileName(const QString& title, const QString& folder, const QString& filter,
                               const QString& suggestedName) = 0;
  virtual bool PrinterSetup(QPrinter* printer) = 0;

  // Parent for modal dialogs; may be null.
  void SetParentWidget(QWidget* parent) { parent_ = parent; }

 protected:
  QWidget* parent_ = nullptr;
};

// The real dialogs: QMessageBox, QFileDialog, QPrintDialog.
class DialogPrompter : public Prompter {
 public:
  void Information(const QString& text) override;
  void Warning(const QString& text) override;
  void Error(const QString& text) override;
  bool Confirm(const QString& text) override;
  Answer ConfirmYesNoCancel(const QString& text) override;
  Answer ConfirmYesNoHelp(const QString& text) override;
  QString OpenFileName(const QString& title, const QString& folder, const QString& filter) override;
  QString SaveFileName(const QString& title, const QString& folder, const QString& filter,
                       const QString& suggestedName) override;
  bool PrinterSetup(QPrinter* printer) override;
};

// Answers from a script and records every message; unscripted questions are answered No / Cancel.
class ScriptedPrompter : public Prompter {
 public:
  struct Message {
    Kind kind;
    QString text;
  };

  QList<Message> messages;
  QList<Answer> answers;       // consumed by the confirmations, in order
  QStringList fileNames;       // consumed by the file dialogs, in order
  QStringList fileDialogTitles;
  int printerSetups = 0;
  bool printerSetupResult = true;
  int unscriptedQuestions = 0;

  void Information(const QString& text) override { messages.append({Kind::Information, text}); }
  void Warning(const QString& text) override { messages.append({Kind::Warning, text}); }
  void Error(const QString& text) override { messages.append({Kind::Error, text}); }
  bool Confirm(const QString& text) override { return Next(text, Answer::No) == Answer::Yes; }
  Answer ConfirmYesNoCancel(const QString& text) override { return Next(text, Answer::Cancel); }
  Answer ConfirmYesNoHelp(const QString& text) override { return Next(text, Answer::No); }
  QString OpenFileName(const QString& title, const QString&, const QString&) override { return NextFile(title); }
  QString SaveFileName(const QString& title, const QString&, const QString&, const QString&) override {
    return NextFile(title);
  }
  bool PrinterSetup(QPrinter*) override {
    ++printerSetups;
    return printerSetupResult;
  }

  QStringList Texts() const {
    QStringList out;
    for (const auto& m : messages) out << m.text;
    return out;
  }
  QString LastText() const { return messages.isEmpty() ? QString() : messages.last().text; }

 private:
  Answer Next(const QString& text, Answer fallback) {
    messages.append({Kind::Confirmation, text});
    if (answers.isEmpty()) {
      ++unscriptedQuestions;
      return fallback;
    }
    return answers.takeFirst();
  }
  QString NextFile(const QString& title) {
    fileDialogTitles << title;
    return fileNames.isEmpty() ? QString() : fileNames.takeFirst();
  }
};
