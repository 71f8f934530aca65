#pragma once
// The external text editor ("Word Processor" in the settings) that shows the
// project's input, report and run-notes files and the curve files.
#include <QString>

namespace dorvik {

inline constexpr const char* kWordProcessorError = "An error occurred in running the Word Processor";

QString TextEditorPath();
void SetTextEditorPath(const QString& path);

// Starts the editor as a separate process with the file as its one argument
// and does not wait; without an editor path the desktop's default
// application opens the file. False when nothing could be started.
bool StartTextEditor(const QString& file);

}  // namespace dorvik
