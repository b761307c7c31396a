/*
 * Wraps the Prompter questions and file choices in modal Qt dialogs parented to parent_, all under
 * one window title. Every message and question goes through Show, which relabels the standard
 * buttons and returns the one clicked. The file methods open a QFileDialog whose default suffix is
 * taken from a single-extension filter, so a name typed without an extension gets it. An empty
 * string stands for a cancelled file dialog.
 */
#include "common/Prompter.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <algorithm>
#include <utility>

namespace {

// Runs the box modally. The result of exec is the standard button that was clicked, which each
// caller compares with the buttons it offered.
QMessageBox::StandardButton Show(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text,
                                 QMessageBox::StandardButtons buttons) {
  QMessageBox box(icon, title, text, buttons, parent);
  // Our own captions, so the buttons are German even without Qt's translations.
  const std::pair<QMessageBox::StandardButton, const char*> captions[] = {
      {QMessageBox::Ok, "OK"}, {QMessageBox::Yes, "Ja"}, {QMessageBox::No, "Nein"},
      {QMessageBox::Cancel, "Abbrechen"}, {QMessageBox::Help, "Hilfe"}};
  // button() gives null for buttons not offered in buttons, so those are skipped and one caption
  // table serves every combination.
  for (const auto& [button, caption] : captions)
    if (QAbstractButton* b = box.button(button)) b->setText(QString::fromUtf8(caption));
  return static_cast<QMessageBox::StandardButton>(box.exec());
}

const QString kTitle = QStringLiteral("Kugelwerk");

}  // namespace

void DialogPrompter::Information(const QString& text) {
  Show(parent_, QMessageBox::Information, kTitle, text, QMessageBox::Ok);
}
void DialogPrompter::Warning(const QString& text) { Show(parent_, QMessageBox::Warning, kTitle, text, QMessageBox::Ok); }
void DialogPrompter::Error(const QString& text) { Show(parent_, QMessageBox::Critical, kTitle, text, QMessageBox::Ok); }

bool DialogPrompter::Confirm(const QString& text) {
  return Show(parent_, QMessageBox::Question, kTitle, text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

// Any result other than Yes or No becomes Cancel.
Prompter::Answer DialogPrompter::ConfirmYesNoCancel(const QString& text) {
  switch (Show(parent_, QMessageBox::Question, kTitle, text,
               QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    default: return Answer::Cancel;
  }
}

// Here the fallback is No rather than Cancel, since no Cancel button is offered.
Prompter::Answer DialogPrompter::ConfirmYesNoHelp(const QString& text) {
  switch (Show(parent_, QMessageBox::Question, kTitle, text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Help)) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::Help: return Answer::Help;
    default: return Answer::No;
  }
}

QString DialogPrompter::OpenFileName(const QString& title, const QString& folder, const QString& filter) {
  return QFileDialog::getOpenFileName(parent_, title, folder, filter);
}

QString DialogPrompter::SaveFileName(const QString& title, const QString& folder, const QString& filter,
                                     const QString& suggestedName) {
  // With a suggested name the dialog starts on that file inside folder, e.g. folder "d" and name
  // "x.txt" start at "d/x.txt". Without one it starts on the folder itself.
  const QString start = suggestedName.isEmpty() ? folder : folder + QLatin1Char('/') + suggestedName;
  QFileDialog dialog(parent_, title, start, filter);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  // A filter of one extension is also the default suffix, so the dialog's own overwrite question
  // covers the file that is really written.
  static const QRegularExpression single(QStringLiteral("^[^(]*\\(\\*\\.([A-Za-z0-9]+)\\)$"));
  // The pattern matches exactly one parenthesised "*.ext" at the end. "Text (*.txt)" yields "txt",
  // while "Bilder (*.png *.jpg)" does not match and sets no default suffix.
  if (const QRegularExpressionMatch m = single.match(filter.trimmed()); m.hasMatch())
    dialog.setDefaultSuffix(m.captured(1));
  // A rejected dialog and an empty selection both give the empty string that callers treat as
  // cancel.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
  return dialog.selectedFiles().constFirst();
}

QString DialogPrompter::SaveFileNameOfType(const QString& title, const QString& folder, const QString& filters,
                                           const QString& suggestedName, int* chosenFilter) {
  const QString start = suggestedName.isEmpty() ? folder : folder + QLatin1Char('/') + suggestedName;
  QFileDialog dialog(parent_, title, start);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  // "A (*.a);;B (*.b)" becomes two filters. split always yields at least one entry, so value(0)
  // below is the first filter, or an empty one.
  const QStringList names = filters.split(QStringLiteral(";;"));
  dialog.setNameFilters(names);
  // The chosen filter's extension is the default suffix, so the dialog's own overwrite question
  // covers the file that is really written.
  static const QRegularExpression single(QStringLiteral("^[^(]*\\(\\*\\.([A-Za-z0-9]+)\\)$"));
  auto useSuffixOf = [&dialog](const QString& filter) {
    const QRegularExpressionMatch m = single.match(filter.trimmed());
    dialog.setDefaultSuffix(m.hasMatch() ? m.captured(1) : QString());
  };
  useSuffixOf(names.value(0));
  // Each switch of filter resets the default suffix, so the appended extension matches the filter
  // in effect when the dialog is accepted; a filter with several patterns clears it.
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, useSuffixOf);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
  // indexOf gives -1 when the selected filter text is not among names, and max turns that into 0,
  // the first filter.
  if (chosenFilter) *chosenFilter = std::max(0, static_cast<int>(names.indexOf(dialog.selectedNameFilter())));
  return dialog.selectedFiles().constFirst();
}

// The dialog works on printer itself. Only an accepted dialog gives true.
bool DialogPrompter::PrinterSetup(QPrinter* printer) {
  QPrintDialog dialog(printer, parent_);
  dialog.setWindowTitle(QStringLiteral("Drucker-Einrichtung"));
  return dialog.exec() == QDialog::Accepted;
}
