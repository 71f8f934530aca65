#pragma once
// Every message box and file dialog of the program goes through one
// TUserPrompts object, so that the windows can be driven without a person
// (the tests install a scripted one). It is the bottom of the window layer:
// every window library uses it, and it uses no window of the program.
#include <QString>
#include <QStringList>

class QWidget;

namespace dorvik {

class TUserPrompts {
 public:
  enum class Answer { Yes, No, Cancel };

  virtual ~TUserPrompts() = default;
  // Information box with an OK button.
  virtual void Information(QWidget* parent, const QString& text);
  // Information box with an OK button under the window's own caption; the
  // text is shown as given.
  virtual void Notice(QWidget* parent, const QString& caption, const QString& text);
  // The About box.
  virtual void About(QWidget* parent, const QString& caption, const QString& text);
  // Warning box with an OK button.
  virtual void Warning(QWidget* parent, const QString& text);
  // Confirmation box with Yes, No and Cancel.
  virtual Answer Confirm(QWidget* parent, const QString& text);
  // Yes/No question; true for Yes.
  virtual bool Ask(QWidget* parent, const QString& text);
  // Open dialog: the chosen existing file, empty when cancelled;
  // `filterIndex` receives the 1-based index of the chosen filter.
  virtual QString OpenFileName(QWidget* parent, const QString& title, const QStringList& filters, int* filterIndex);
  // Save dialog proposing `proposed`, asking before overwriting; empty when
  // cancelled.
  virtual QString SaveFileName(QWidget* parent, const QString& title, const QStringList& filters,
                               const QString& proposed);
};

// The prompts in use; a default object until SetPrompts installs another
// (nullptr restores the default).
TUserPrompts& Prompts();
void SetPrompts(TUserPrompts* prompts);

// The program's messages use a carriage return between lines.
QString MessageText(const QString& text);

}  // namespace dorvik
