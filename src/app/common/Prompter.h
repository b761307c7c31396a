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
  // A save dialog over several filters ("A (*.a);;B (*.b)"): chosenFilter gets the index of the
  // filter chosen last; a name typed without an extension gets that filter's. Empty on cancel.
  virtual QString SaveFileNameOfType(const QString& title, const QString& folder, const QString& filters,
                                     const QString& suggestedName, int* chosenFilter) = 0;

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
  QString SaveFileNameOfType(const QString& title, const QString& folder, const QString& filters,
                             const QString& suggestedName, int* chosenFilter) override;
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
  QStringList fileDialogFilters;  // the filter of every file dialog, in order
  QList<int> fileTypes;           // the filter chosen in each SaveFileNameOfType, in order; 0 when unscripted
  int printerSetups = 0;
  bool printerSetupResult = true;
  int unscriptedQuestions = 0;

  void Information(const QString& text) override { messages.append({Kind::Information, text}); }
  void Warning(const QString& text) override { messages.append({Kind::Warning, text}); }
  void Error(const QString& text) override { messages.append({Kind::Error, text}); }
  bool Confirm(const QString& text) override { return Next(text, Answer::No) == Answer::Yes; }
  Answer ConfirmYesNoCancel(const QString& text) override { return Next(text, Answer::Cancel); }
  Answer ConfirmYesNoHelp(const QString& text) override { return Next(text, Answer::No); }
  QString OpenFileName(const QString& title, const QString&, const QString& filter) override {
    fileDialogFilters << filter;
    return NextFile(title);
  }
  QString SaveFileName(const QString& title, const QString&, const QString& filter, const QString&) override {
    fileDialogFilters << filter;
    return NextFile(title);
  }
  QString SaveFileNameOfType(const QString& title, const QString&, const QString& filters, const QString&,
                             int* chosenFilter) override {
    fileDialogFilters << filters;
    if (chosenFilter) *chosenFilter = fileTypes.isEmpty() ? 0 : fileTypes.takeFirst();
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
