/*
 * Implements the Find Minimum Embedment dialog and its plot. FindClick parses the limits and
 * bracket, commits the active child window, runs the pre-run checks, and writes the project's
 * analysis text into a private temporary folder. It then starts the search program on that copy
 * through QProcess. Ended reads the program's JSON from standard output (or the first error line),
 * shows the outcome and hands the analysed walls to TEmbedmentPlot, which draws largest deflection
 * and moment against wall length. ApplyClick sets the wall to the found length only while the
 * analysis text still equals the searched one.
 */
#include "gui/main/EmbedmentDialog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "gui/main/ChildWindow.h"
#include "gui/main/MainForm.h"
#include "gui/main/PreRunChecks.h"
#include "gui/project/ProjectVariation.h"
#include "gui/project/SafeFile.h"
#include "gui/run/OutcomeText.h"
#include "gui/run/OwnedFolder.h"
#include "gui/run/RunOutcome.h"
#include "gui/units/NumberFormat.h"

namespace dorvik {
namespace {

QString Number(double value) { return QString::fromStdString(EngineeringText(value)); }

// simplified() folds line breaks and runs of spaces into single spaces, so a multi-line message
// reads as one sentence in the result label.
QString OneLine(const std::string& text) { return QString::fromStdString(text).simplified(); }

// A missing or non-numeric value gives nullopt rather than 0, so the plot skips walls that lack
// that quantity.
std::optional<double> OptionalNumber(const QJsonValue& value) {
  return value.isDouble() ? std::optional<double>(value.toDouble()) : std::nullopt;
}

std::vector<TEmbedmentWall> WallsOf(const QJsonObject& answer) {
  std::vector<TEmbedmentWall> walls;
  for (const QJsonValue& item : answer.value(QStringLiteral("walls")).toArray()) {
    const QJsonObject wall = item.toObject();
    walls.push_back({wall.value(QStringLiteral("increments")).toInt(), wall.value(QStringLiteral("length")).toDouble(),
                     wall.value(QStringLiteral("passes")).toBool(),
                     OptionalNumber(wall.value(QStringLiteral("deflection"))),
                     OptionalNumber(wall.value(QStringLiteral("moment")))});
  }
  return walls;
}

// Round steps for an axis from 0 to at least `largest`.
double AxisTop(double largest) {
  // Zero, negative values and NaN all fail this test and give an axis of 1.
  if (!(largest > 0)) return 1;
  // For example, 37 gives magnitude 10, and the first step reaching it is 5, so the axis tops at
  // 50; 2.1 gives magnitude 1 and a top of 2.5.
  const double magnitude = std::pow(10.0, std::floor(std::log10(largest)));
  for (double step : {1.0, 2.0, 2.5, 5.0, 10.0})
    if (step * magnitude >= largest) return step * magnitude;
  return 10 * magnitude;
}

}  // namespace

// ---------------------------------------------------------------- plot

TEmbedmentPlot::TEmbedmentPlot(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("EmbedmentPlot"));
  setMinimumSize(420, 240);
  setAutoFillBackground(true);
  QPalette colours = palette();
  colours.setColor(QPalette::Window, Qt::white);
  setPalette(colours);
}

void TEmbedmentPlot::SetWalls(std::vector<TEmbedmentWall> walls, const TEmbedmentOptions& options,
                              std::optional<double> found, const QString& lengthUnit, const QString& momentUnit) {
  walls_ = std::move(walls);
  options_ = options;
  found_ = found;
  lengthUnit_ = lengthUnit;
  momentUnit_ = momentUnit;
  update();
}

void TEmbedmentPlot::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QFontMetrics metrics(font());
  const int line = metrics.height();
  // The margins leave room on the left for deflection labels and on the right for moment labels,
  // sized from sample digit strings. Two text lines are left above for the legend and three below
  // for the length labels and caption.
  const QRect area = rect().adjusted(8 + metrics.horizontalAdvance(QStringLiteral("0.0000")) + line, line * 2,
                                     -(8 + metrics.horizontalAdvance(QStringLiteral("000000")) + line), -line * 3);
  painter.setPen(Qt::black);
  painter.drawRect(area);
  if (walls_.empty()) {
    painter.drawText(area, Qt::AlignCenter, QStringLiteral("No walls analysed yet"));
    return;
  }
  // Lengths from 0; a value axis reaches the largest value, or four times
  // its limit at most so that the values near the limit can be told apart
  // (larger ones stand at the top edge).
  const double left = 0;
  double right = 0;
  // Seeding each top with its limit keeps the dashed limit line inside the area even when every
  // value is smaller.
  double deflectionTop = options_.maxDeflection.value_or(0), momentTop = options_.maxMoment.value_or(0);
  for (const TEmbedmentWall& wall : walls_) {
    right = std::max(right, wall.length);
    if (wall.deflection) deflectionTop = std::max(deflectionTop, *wall.deflection);
    if (wall.moment) momentTop = std::max(momentTop, *wall.moment);
  }
  // The length axis starts at 0 and is rounded up: a longest wall of 13.5 gives 20.
  right = AxisTop(right);
  // Example: a limit of 1 with a largest deflection of 9 caps the top at 4, which AxisTop then
  // rounds to 5.
  if (options_.maxDeflection) deflectionTop = std::min(deflectionTop, 4 * *options_.maxDeflection);
  if (options_.maxMoment) momentTop = std::min(momentTop, 4 * *options_.maxMoment);
  deflectionTop = AxisTop(deflectionTop);
  momentTop = AxisTop(momentTop);
  // AxisTop only returns positive values, so neither mapping divides by zero.
  const auto x = [&](double length) { return area.left() + (length - left) / (right - left) * area.width(); };
  // y measures up from the bottom edge; a value equal to top lands on the top edge.
  const auto y = [&](double value, double top) { return area.bottom() - value / top * area.height(); };

  // Axes: five divisions on each.
  painter.setPen(QColor(225, 225, 225));
  // Grid lines are drawn at the four inner fifths only, since the frame already marks 0 and the
  // top.
  for (int k = 1; k < 5; ++k) {
    const int at = area.bottom() - area.height() * k / 5;
    painter.drawLine(area.left() + 1, at, area.right() - 1, at);
  }
  painter.setPen(Qt::black);
  // Each of the six ticks labels the same fraction on all three axes: deflection on the left,
  // moment on the right, length below.
  for (int k = 0; k <= 5; ++k) {
    const int at = area.bottom() - area.height() * k / 5;
    painter.drawText(QRect(0, at - line / 2, area.left() - 4, line), Qt::AlignRight | Qt::AlignVCenter,
                     Number(deflectionTop * k / 5));
    painter.drawText(QRect(area.right() + 4, at - line / 2, width(), line), Qt::AlignLeft | Qt::AlignVCenter,
                     Number(momentTop * k / 5));
    const double length = left + (right - left) * k / 5;
    painter.drawText(QRect(static_cast<int>(x(length)) - 40, area.bottom() + 2, 80, line), Qt::AlignCenter,
                     Number(length));
  }
  painter.drawText(QRect(area.left(), area.bottom() + line + 4, area.width(), line), Qt::AlignCenter,
                   QStringLiteral("Wall length (%1)").arg(lengthUnit_));

  const QColor deflectionColour(30, 90, 200), momentColour(200, 50, 40);
  // Both series share one drawing loop and pick their field of TEmbedmentWall through a pointer to
  // member.
  const struct {
    std::optional<double> TEmbedmentWall::*value;
    double top;
    QColor colour;
    std::optional<double> limit;
  } series[] = {{&TEmbedmentWall::deflection, deflectionTop, deflectionColour, options_.maxDeflection},
                {&TEmbedmentWall::moment, momentTop, momentColour, options_.maxMoment}};
  for (const auto& s : series) {
    QPainterPath path;
    bool started = false;
    for (const TEmbedmentWall& wall : walls_) {
      // Walls without the value are skipped, so the line joins the neighbours on either side of
      // the gap.
      if (!(wall.*s.value)) continue;
      // Values above the axis top are clamped to it and drawn on the top edge.
      const QPointF point(x(wall.length), y(std::min(*(wall.*s.value), s.top), s.top));
      // The first point starts the path, and each later one adds a segment in the order of walls_.
      started ? path.lineTo(point) : path.moveTo(point);
      started = true;
    }
    painter.setPen(QPen(s.colour, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
    for (const TEmbedmentWall& wall : walls_) {
      if (!(wall.*s.value)) continue;
      const QPointF point(x(wall.length), y(std::min(*(wall.*s.value), s.top), s.top));
      // Filled markers are walls that pass; hollow white ones are walls that fail.
      painter.setBrush(wall.passes ? QBrush(s.colour) : QBrush(Qt::white));
      painter.drawEllipse(point, 3.5, 3.5);
    }
    // The top was seeded with the limit and only rounded up or capped at four times it, so a
    // positive limit line lies within the area.
    if (s.limit) {
      painter.setPen(QPen(s.colour, 1, Qt::DashLine));
      const double at = y(*s.limit, s.top);
      painter.drawLine(QPointF(area.left(), at), QPointF(area.right(), at));
    }
  }
  // A green vertical line marks the length found.
  if (found_) {
    painter.setPen(QPen(QColor(20, 140, 60), 2));
    painter.drawLine(QPointF(x(*found_), area.top()), QPointF(x(*found_), area.bottom()));
  }
  // Legend above the plot.
  int at = area.left();
  // Each legend item is a short coloured stroke and its text, and `at` then moves right past the
  // text plus a gap.
  const auto legend = [&](const QColor& colour, const QString& text) {
    painter.setPen(QPen(colour, 2));
    painter.drawLine(at, line, at + 18, line);
    painter.setPen(Qt::black);
    painter.drawText(at + 22, line + metrics.ascent() / 2 - 1, text);
    at += 22 + metrics.horizontalAdvance(text) + 16;
  };
  legend(deflectionColour, QStringLiteral("Largest deflection (%1), left").arg(lengthUnit_));
  legend(momentColour, QStringLiteral("Largest moment (%1), right").arg(momentUnit_));
  if (found_) legend(QColor(20, 140, 60), QStringLiteral("Length found"));
}

// ---------------------------------------------------------------- dialog

TEmbedmentDialog::TEmbedmentDialog(TMainForm& form) : QDialog(&form), form_(form) {
  setObjectName(QStringLiteral("EmbedmentDialog"));
  setWindowTitle(QStringLiteral("Find Minimum Embedment"));
  const TProgramData& project = form.Project();
  const QString lengthUnit = QString::fromStdString(LengthUnit(project.Units));
  const QString momentUnit = QString::fromStdString(MomentUnit(project.Units));

  auto* fields = new QFormLayout;
  // Each field is a line edit with its unit label on one form row; the object names let Field find
  // the edits later.
  const auto field = [&](const char* name, const QString& caption, const QString& unit, const QString& tip) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setToolTip(tip);
    auto* row = new QHBoxLayout;
    row->addWidget(edit, 1);
    row->addWidget(new QLabel(unit, this));
    fields->addRow(caption, row);
    return edit;
  };
  maxDeflection_ = field("MaxDeflection", QStringLiteral("Maximum deflection"), lengthUnit,
                         QStringLiteral("Largest deflection allowed (absolute value); empty for no limit"));
  maxMoment_ = field("MaxMoment", QStringLiteral("Maximum moment"), momentUnit,
                     QStringLiteral("Largest bending moment allowed (absolute value); empty for no limit"));
  from_ = field("FromLength", QStringLiteral("From wall length"), lengthUnit,
                QStringLiteral("Shortest wall tried, a whole number of increments"));
  to_ = field("ToLength", QStringLiteral("To wall length"), lengthUnit,
              QStringLiteral("Longest wall tried, a whole number of increments"));
  // The starting bracket is derived from the current wall length and the increment length.
  const auto [from, to] = defaultEmbedmentBracket(wallLength(project), project.IncrementLength);
  from_->setText(QString::fromStdString(formatGeneral(from, 8)));
  to_->setText(QString::fromStdString(formatGeneral(to, 8)));

  find_ = new QPushButton(QStringLiteral("Find"), this);
  find_->setObjectName(QStringLiteral("FindButton"));
  find_->setDefault(true);
  apply_ = new QPushButton(QStringLiteral("Apply Length"), this);
  apply_->setObjectName(QStringLiteral("ApplyButton"));
  apply_->setToolTip(QStringLiteral("Makes the project's wall as long as the length found"));
  // Apply stays disabled until a search finds a length.
  apply_->setEnabled(false);
  auto* close = new QPushButton(QStringLiteral("Close"), this);
  connect(find_, &QPushButton::clicked, this, &TEmbedmentDialog::FindClick);
  connect(apply_, &QPushButton::clicked, this, &TEmbedmentDialog::ApplyClick);
  connect(close, &QPushButton::clicked, this, &QDialog::close);
  // Closing the dialog ends a search; another project has a dialog of its own.
  connect(this, &QDialog::finished, this, [this] {
    // Both the Close button and the window's close box end in reject(), which emits finished, so
    // either one kills a running search.
    if (Searching()) process_->kill();
  });
  // A replaced project removes the dialog, and the destructor then stops any running search.
  connect(&form, &TMainForm::projectReplaced, this, &QObject::deleteLater);
  // Its limits, lengths and plot are in the units it was opened in.
  connect(&form, &TMainForm::unitsChanged, this, &QObject::deleteLater);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(find_);
  buttons->addWidget(apply_);
  buttons->addStretch(1);
  buttons->addWidget(close);

  result_ = new QLabel(QStringLiteral("The search tries whole increments of %1 %2 between the two lengths.")
                           .arg(QString::fromStdString(formatGeneral(project.IncrementLength, 8)), lengthUnit),
                       this);
  result_->setObjectName(QStringLiteral("ResultText"));
  result_->setWordWrap(true);
  result_->setMinimumHeight(result_->fontMetrics().lineSpacing() * 4);
  result_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  result_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  plot_ = new TEmbedmentPlot(this);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addLayout(buttons);
  layout->addWidget(result_);
  layout->addWidget(plot_, 1);

  process_ = new QProcess(this);
  // Ended handles a normal end and also a failure to start, which it receives as exit code -1 with
  // CrashExit.
  connect(process_, &QProcess::finished, this, &TEmbedmentDialog::Ended);
  connect(process_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
    // Only FailedToStart is routed here, because Qt emits no finished signal for a process that
    // never started.
    if (error == QProcess::FailedToStart) Ended(-1, QProcess::CrashExit);
  });
  resize(620, 560);
}

TEmbedmentDialog::~TEmbedmentDialog() {
  // Disconnecting first keeps Ended from running on a dialog being destroyed. The wait gives the
  // killed process up to 2000 ms to end before its QProcess child goes.
  if (process_->state() != QProcess::NotRunning) {
    process_->disconnect(this);
    process_->kill();
    process_->waitForFinished(2000);
  }
}

QLineEdit* TEmbedmentDialog::Field(const char* name) const { return findChild<QLineEdit*>(QString::fromLatin1(name)); }

// An empty program_ means the dorvik program in the main form's engine folder.
QString TEmbedmentDialog::ProgramName() const {
  return program_.isEmpty() ? form_.EngineFolder() + QStringLiteral("/dorvik") : program_;
}

void TEmbedmentDialog::ShowText(const QString& text) { result_->setText(text); }

void TEmbedmentDialog::FindClick() {
  // A click while the process runs is ignored.
  if (Searching()) return;
  // The previous result is cleared before anything can fail, so Apply can never use a length from
  // an earlier search.
  foundLength_.reset();
  foundIncrements_.reset();
  apply_->setEnabled(false);
  try {
    options_ = readEmbedmentOptions(maxDeflection_->text().toStdString(), maxMoment_->text().toStdString(),
                                    from_->text().toStdString(), to_->text().toStdString());
  } catch (const EmbedmentOptionError& error) {
    ShowText(QString::fromStdString(error.what()));
    return;
  }
  // The active child's pending entry must reach the project before the text is taken; a refused
  // entry stops here, after the window has told the user.
  if (!form_.CommitActiveChild()) return;
  TProgramData& project = form_.Project();
  // Only the first pre-run problem is shown.
  if (const std::vector<std::string> problems = PreRunProblems(project); !problems.empty()) {
    ShowText(OneLine(problems.front()));
    return;
  }
  QString copy;
  try {
    const std::string text = project.AnalysisText();
    // The searched text is kept so that ApplyClick can tell whether the project changed since the
    // search.
    searchedText_ = text;
    // The private folder is made on the first search and reused by later ones; leftover folders
    // with the same prefix are removed before it is made.
    if (!folder_) {
      // A program that was killed left its folder there.
      const std::string base = QFile::encodeName(QDir::tempPath()).toStdString();
      RemoveAbandonedFolders(base, "dorvik-embed-");
      folder_ = std::make_unique<TOwnedFolder>(base, "dorvik-embed-");
    }
    const QDir folder(QFile::decodeName(folder_->Path().c_str()));
    // An empty base name, or one starting with '.', is replaced so the copy is project.dv5d.
    QString name = QFileInfo(QString::fromStdString(project.FileName)).completeBaseName().simplified();
    if (name.isEmpty() || name.startsWith(QLatin1Char('.'))) name = QStringLiteral("project");
    copy = folder.filePath(name + QStringLiteral(".dv5d"));
    // Any failure making the folder or writing the copy shows its message and starts no process.
    writeFileReplacing(QFile::encodeName(copy).toStdString(), text);
  } catch (const std::exception& error) {
    ShowText(OneLine(error.what()));
    return;
  }
  QStringList words;
  for (const std::string& word : embedmentArguments(QFile::encodeName(copy).toStdString(), options_))
    words << QString::fromStdString(word);
  process_->setWorkingDirectory(QFile::decodeName(folder_->Path().c_str()));
  // Find stays disabled until Ended runs.
  find_->setEnabled(false);
  ShowText(QStringLiteral("Searching..."));
  // The plot is emptied while the search runs.
  plot_->SetWalls({}, options_, std::nullopt, {}, {});
  process_->start(ProgramName(), words);
}

void TEmbedmentDialog::Ended(int exitCode, QProcess::ExitStatus status) {
  find_->setEnabled(true);
  if (!isVisible()) return;  // closed while searching
  const TProgramData& project = form_.Project();
  const QString lengthUnit = QString::fromStdString(LengthUnit(project.Units));
  const QString momentUnit = QString::fromStdString(MomentUnit(project.Units));
  // Output that is not a JSON object gives an empty object, so WallsOf finds no walls and no
  // length is read.
  const QJsonObject answer = QJsonDocument::fromJson(process_->readAllStandardOutput()).object();
  const QString errors = QString::fromLocal8Bit(process_->readAllStandardError()).trimmed();
  const std::vector<TEmbedmentWall> walls = WallsOf(answer);
  // Exit code 0 with a numeric length means a length was found; exit code 1 with a walls array
  // means no wall in the bracket passes; -1 is what a failed start passes in; anything else is
  // explained from standard error.
  if (status == QProcess::NormalExit && exitCode == 0 && answer.value(QStringLiteral("length")).isDouble()) {
    foundLength_ = answer.value(QStringLiteral("length")).toDouble();
    foundIncrements_ = answer.value(QStringLiteral("increments")).toInt();
    const QJsonObject governing = answer.value(QStringLiteral("governing")).toObject();
    const QString limit = governing.value(QStringLiteral("limit")).toString();
    const int block = governing.value(QStringLiteral("block")).toInt();
    QString text = QStringLiteral("Length found: %1 %2 (%3 increments of %4 %2).\n")
                       .arg(Number(*foundLength_), lengthUnit)
                       .arg(*foundIncrements_)
                       .arg(QString::fromStdString(formatGeneral(project.IncrementLength, 8)));
    // A limit of "bracket" means the shortest wall tried already passes; a block of 0 or less
    // leaves out the block phrase.
    if (limit == QLatin1String("bracket"))
      text += QStringLiteral("The shortest wall of the bracket passes: no limit governs.");
    else
      text += QStringLiteral("Governing: %1%2; one increment shorter, %3.")
                  .arg(limit, block > 0 ? QStringLiteral(" in block %1").arg(block) : QString(),
                       governing.value(QStringLiteral("text")).toString());
    // A missing monotonic field counts as monotonic.
    if (!answer.value(QStringLiteral("monotonic")).toBool(true))
      text += QStringLiteral("\nThe outcome is not monotonic in length: every length of the bracket was analysed.");
    ShowText(text);
    apply_->setEnabled(true);
  } else if (status == QProcess::NormalExit && exitCode == 1 && answer.contains(QStringLiteral("walls"))) {
    ShowText(QStringLiteral("No wall from %1 to %2 %3 passes. The longest fails: %4.")
                 .arg(Number(options_.from), Number(options_.to), lengthUnit,
                      answer.value(QStringLiteral("longest")).toObject().value(QStringLiteral("text")).toString()));
  } else if (exitCode == -1) {
    ShowText(QStringLiteral("The search program %1 cannot be started.").arg(ProgramName()));
  } else {
    // "dorvik embed: <private copy>: reason": the reason is what the user needs.
    QString reason = errors.section(QLatin1Char('\n'), 0, 0);
    const QString lead = QStringLiteral("dorvik embed: ");
    if (reason.startsWith(lead)) reason = reason.mid(lead.size());
    // The offset 7 is the length of ".dv5d: ": "dorvik embed: /tmp/d/wall.dv5d: bad bracket"
    // leaves "bad bracket".
    const int colon = reason.indexOf(QStringLiteral(".dv5d: "));
    if (colon >= 0) reason = reason.mid(colon + 7);
    ShowText(QStringLiteral("The search was refused: %1")
                 .arg(reason.isEmpty() ? QStringLiteral("the search ended unexpectedly") : reason));
  }
  // The plot gets the walls in every branch, so a failing bracket still shows what was analysed;
  // foundLength_ holds a value only after the first branch.
  plot_->SetWalls(walls, options_, foundLength_, lengthUnit, momentUnit);
  emit searchEnded();
}

void TEmbedmentDialog::ApplyClick() {
  // Nothing happens without a found length; a refused commit has already told the user.
  if (!foundLength_ || !form_.CommitActiveChild()) return;
  TProgramData& project = form_.Project();
  // The length was found for the project as it was searched: after other
  // edits (a softer wall, weaker soil) it may not pass.
  std::string now;
  try {
    // A throwing AnalysisText is ignored here, and the comparison below then decides with `now`
    // left empty.
    now = project.AnalysisText();
  } catch (const std::exception&) {}
  // Any change to the analysis text, even one unrelated to the wall, refuses the length and
  // disables Apply until a new search.
  if (now != searchedText_) {
    apply_->setEnabled(false);
    ShowText(result_->text() +
             QStringLiteral("\nThe length was not applied: the project has changed since the search. Find again."));
    return;
  }
  // The old length is kept for the message shown after applying.
  const double before = wallLength(project);
  try {
    applyVariationToProject(project, VariedInput::Length, *foundLength_);
  } catch (const std::exception& error) {
    ShowText(result_->text() + QStringLiteral("\nThe length was not applied: ") + OneLine(error.what()));
    return;
  }
  // Open input windows show the new wall.
  for (QMdiSubWindow* sub : form_.MdiArea()->subWindowList())
    if (auto* child = dynamic_cast<TChildWindow*>(sub->widget())) child->RefreshChild();
  form_.RefreshState();
  // Apply works once per search: foundLength_ stays set, but the button stays off until Ended
  // enables it again.
  apply_->setEnabled(false);
  // The file keeps the old wall until the user saves: opening it again
  // without saving goes back.
  ShowText(result_->text() +
           QStringLiteral("\nApplied: the wall is now %1 %2 long (it was %3 %2); the project file changes when you "
                          "save it.")
               .arg(Number(wallLength(project)), QString::fromStdString(LengthUnit(project.Units)), Number(before)));
}

// One dialog per main form: a direct child already open is shown and raised instead of a second
// being built.
TEmbedmentDialog* OpenEmbedmentDialog(TMainForm& form) {
  auto* dialog = form.findChild<TEmbedmentDialog*>(QString(), Qt::FindDirectChildrenOnly);
  if (!dialog) dialog = new TEmbedmentDialog(form);
  dialog->show();
  dialog->raise();
  dialog->activateWindow();
  return dialog;
}

}  // namespace dorvik
