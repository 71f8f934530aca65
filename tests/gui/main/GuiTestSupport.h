#pragma once
// Shared set-up of the window tests: one application on the offscreen
// platform, settings in a private folder, and scripted message boxes and
// file dialogs that record what the program showed.
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <deque>
#include <string>

#include "gui/main/MainCommands.h"
#include "gui/prompts/UserPrompts.h"

namespace dorvik {
class TMainForm;
}

namespace dorvik::testing {

// Creates the application once (offscreen unless a platform is set).
void EnsureApplication();

class TScriptedPrompts : public TUserPrompts {
 public:
  // Every message shown, as "information: ...", "warning: ..." or
  // "confirm: ..." with line breaks as "\r".
  QStringList shown;
  std::deque<Answer> answers;  // for Confirm; Cancel when empty
  bool askAnswer = true;
  QString saveName;  // empty: the save dialog is cancelled
  QString proposed;  // the file name the last save dialog proposed
  QString openName;
  int openFilter = 1;

  void Information(QWidget*, const QString& text) override { shown << QStringLiteral("information: ") + text; }
  void Notice(QWidget*, const QString&, const QString& text) override {
    shown << QStringLiteral("information: ") + text;
  }
  void About(QWidget*, const QString&, const QString& text) override { shown << QStringLiteral("about: ") + text; }
  void Warning(QWidget*, const QString& text) override { shown << QStringLiteral("warning: ") + text; }
  Answer Confirm(QWidget*, const QString& text) override {
    shown << QStringLiteral("confirm: ") + text;
    if (answers.empty()) return Answer::Cancel;
    const Answer answer = answers.front();
    answers.pop_front();
    return answer;
  }
  bool Ask(QWidget*, const QString& text) override {
    shown << QStringLiteral("ask: ") + text;
    return askAnswer;
  }
  QString OpenFileName(QWidget*, const QString&, const QStringList&, int* filterIndex) override {
    if (filterIndex) *filterIndex = openFilter;
    return openName;
  }
  QString SaveFileName(QWidget*, const QString& title, const QStringList&, const QString& proposal) override {
    shown << QStringLiteral("save dialog: ") + title;
    proposed = proposal;
    return saveName;
  }
};

// Installs scripted prompts for the lifetime of the object.
class TPromptScope {
 public:
  TPromptScope() { SetPrompts(&prompts); }
  ~TPromptScope() { SetPrompts(nullptr); }
  TScriptedPrompts prompts;
};

// The folder of the built engine library.
QString EngineFolder();

// Enters a 20 ft cantilever in sand with a 10 ft cut, as the bundled sand
// example, in the window's project and tables; `stiffness` is the wall's EI.
void EnterCantileverInSand(TMainForm& window, double stiffness);

// Copies a bundled example into `folder`, opens it in the window and runs it
// through Computation > Run Analysis. Empty when the run was reported as
// completed; otherwise what went wrong, with every message shown.
QString OpenAndRunExample(TMainForm& window, TScriptedPrompts& prompts, const QString& folder, const char* example);

// A command's object name (its component name), for test messages.
std::string NameOf(const TMainForm& window, MainCommand command);

// Saves a picture of the widget as NAME.png for review, when
// DORVIK_SCREENSHOT_DIR names a folder.
void ReviewPicture(QWidget* widget, const QString& name);

}  // namespace dorvik::testing
