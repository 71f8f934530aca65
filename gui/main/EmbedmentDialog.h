#pragma once
// Computation > Find Minimum Embedment...: the shortest wall, in whole
// increments, that closes in every block without a deflection warning or an
// error stop and keeps within the limits given, found as `dorvik embed`
// finds it (the search runs in that program, on a private copy of the
// current project, so the window never waits). The dialog shows the length
// found, the increment count, the limit that governs, and a plot of the
// largest deflection and moment of every wall analysed against its length;
// "Apply Length" makes the wall that long as `dorvik sweep --vary length`
// would, as an edit of the project.
#include <QDialog>
#include <QProcess>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gui/project/EmbedmentOptions.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace dorvik {

class TMainForm;
class TOwnedFolder;

// One wall the search analysed.
struct TEmbedmentWall {
  int increments = 0;
  double length = 0;
  bool passes = false;
  std::optional<double> deflection, moment;  // largest absolute values
};

// Largest deflection (left axis) and moment (right axis) against the wall
// length, the limits dashed and the length found marked.
class TEmbedmentPlot : public QWidget {
  Q_OBJECT
 public:
  explicit TEmbedmentPlot(QWidget* parent = nullptr);
  void SetWalls(std::vector<TEmbedmentWall> walls, const TEmbedmentOptions& options, std::optional<double> found,
                const QString& lengthUnit, const QString& momentUnit);
  const std::vector<TEmbedmentWall>& Walls() const { return walls_; }
  QSize sizeHint() const override { return {560, 300}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::vector<TEmbedmentWall> walls_;
  TEmbedmentOptions options_;
  std::optional<double> found_;
  QString lengthUnit_, momentUnit_;
};

class TEmbedmentDialog : public QDialog {
  Q_OBJECT
 public:
  explicit TEmbedmentDialog(TMainForm& form);
  ~TEmbedmentDialog() override;

  // The fields "MaxDeflection", "MaxMoment", "FromLength", "ToLength".
  QLineEdit* Field(const char* name) const;
  QPushButton* FindButton() const { return find_; }
  QPushButton* ApplyButton() const { return apply_; }
  QLabel* ResultText() const { return result_; }
  TEmbedmentPlot* Plot() const { return plot_; }
  bool Searching() const { return process_->state() != QProcess::NotRunning; }
  std::optional<double> FoundLength() const { return foundLength_; }
  std::optional<int> FoundIncrements() const { return foundIncrements_; }
  // The name of the search program (default: "dorvik" beside the engine).
  void SetSearchProgram(const QString& program) { program_ = program; }

  // Starts the search with the fields' values.
  void FindClick();
  // Makes the project's wall as long as the length found.
  void ApplyClick();

 signals:
  void searchEnded();

 private:
  void Ended(int exitCode, QProcess::ExitStatus status);
  void ShowText(const QString& text);
  QString ProgramName() const;

  TMainForm& form_;
  QLineEdit* maxDeflection_ = nullptr;
  QLineEdit* maxMoment_ = nullptr;
  QLineEdit* from_ = nullptr;
  QLineEdit* to_ = nullptr;
  QPushButton* find_ = nullptr;
  QPushButton* apply_ = nullptr;
  QLabel* result_ = nullptr;
  TEmbedmentPlot* plot_ = nullptr;
  QProcess* process_ = nullptr;
  std::unique_ptr<TOwnedFolder> folder_;
  TEmbedmentOptions options_;
  std::optional<double> foundLength_;
  std::string searchedText_;  // the project text the search analysed
  std::optional<int> foundIncrements_;
  QString program_;
};

// Shows the main window's dialog (one per window and project: another
// project closes it), making it when needed.
TEmbedmentDialog* OpenEmbedmentDialog(TMainForm& form);

}  // namespace dorvik
