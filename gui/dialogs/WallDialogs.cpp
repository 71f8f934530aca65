// The wall and project dialogs: Project Title, Wall Properties, Wall
// Configuration and Control Options.
#include "gui/dialogs/WallDialogs.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <limits>

#include "gui/dialogs/DialogPictures.h"
#include "gui/main/MainForm.h"
#include "gui/main/TextEditor.h"
#include "gui/units/widgets/DataEdit.h"

namespace dorvik {

// ---------------------------------------------------------------- title

TdlgTitle::TdlgTitle(TMainForm& main) : TProjectDialog(main, QStringLiteral("Project Title")) {
  setObjectName(QStringLiteral("dlgTitle"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Enter text line for project description:"), this));
  edit_ = new QLineEdit(this);
  edit_->setObjectName(QStringLiteral("TitleEdit"));
  edit_->setMaxLength(80);
  edit_->setMinimumWidth(480);
  layout->addWidget(edit_);
  // Fills the fields from the project only after every widget has been built.
  Load();
}

// The project title is held as a std::string and is read here as UTF-8.
void TdlgTitle::LoadOwn() { edit_->setText(QString::fromStdString(Project().Title)); }

// Compares before writing, so reopening the dialog and storing unchanged text leaves the project's
// Modified flag as it was.
void TdlgTitle::StoreOwn() {
  const std::string text = edit_->text().toStdString();
  if (text == Project().Title) return;
  Project().Title = text;
  Project().Modified = true;
}

// ---------------------------------------------------------------- wall properties

TDlgProp::TDlgProp(TMainForm& main) : TProjectDialog(main, QStringLiteral("Wall Properties")) {
  setObjectName(QStringLiteral("DlgProp"));
  auto* outer = new QHBoxLayout(this);
  auto* grid = new QGridLayout;
  outer->addLayout(grid);
  // A whole-number field for IncrementCount, held between 1 and 300.
  increments_ = AddNumber(grid, 0, QStringLiteral("&Increments (nodes)"), QString(),
                          Whole(&TProgramData::IncrementCount), 1, 300, 1, true);
  increments_->setObjectName(QStringLiteral("Increments"));
  grid->addWidget(new QLabel(QStringLiteral("Wall Stiffness (EI)"), this), 1, 0);
  auto* sections = new QPushButton(QStringLiteral("E&nter Section Data"), this);
  sections->setObjectName(QStringLiteral("SectionButton"));
  grid->addWidget(sections, 1, 1);
  // Opens the pile section table only when storing this dialog succeeds, so a value the checks
  // reject keeps the table closed.
  connect(sections, &QPushButton::clicked, this, [this] {
    if (Store()) main_.Tables().PileSect().Show();
  });
  // The increment length must be greater than 0.
  TDataEdit* length = AddNumber(grid, 2, QStringLiteral("Increment &Length"), QStringLiteral("L"),
                                Real(&TProgramData::IncrementLength), 0, std::numeric_limits<long double>::max());
  length->setObjectName(QStringLiteral("IncrementLength"));
  // The range starts at 0; making that minimum exclusive turns it into a strict lower bound.
  length->Model().SetMinExclusive(true);
  // This dialog leaves FreeHeight unbounded, while Wall Configuration edits the same field within
  // plus or minus 1000000.
  AddNumber(grid, 3, QStringLiteral("Free H&eight of Wall"), QStringLiteral("L2"), Real(&TProgramData::FreeHeight),
            std::numeric_limits<long double>::lowest(), std::numeric_limits<long double>::max(), 1.0 / 12)
      ->setObjectName(QStringLiteral("FreeHeight"));
  AddNumber(grid, 4, QStringLiteral("Maximum Allowable &Deflection for computation iteration"), QStringLiteral("L"),
            Real(&TProgramData::MaxDeflection), std::numeric_limits<long double>::lowest(),
            std::numeric_limits<long double>::max())
      ->setObjectName(QStringLiteral("MaxDeflection"));
  // A hint on its own row, under the deflection field in row 4.
  grid->addWidget(new QLabel(QStringLiteral("(Approx.10% of the wall height)  "), this), 5, 0);
  AddNumber(grid, 6, QStringLiteral("Deflection Closure Tole&rance"), QStringLiteral("L"),
            Real(&TProgramData::ClosureTolerance), std::numeric_limits<long double>::lowest(),
            std::numeric_limits<long double>::max())
      ->setObjectName(QStringLiteral("ClosureTolerance"));
  // The picture sits in the outer layout, to the right of the field grid.
  auto* picture = new QLabel(this);
  picture->setPixmap(DialogPicture(QStringLiteral("Wall")));
  outer->addWidget(picture);
  Load();
}

// ---------------------------------------------------------------- wall configuration

TdlgCSD::TdlgCSD(TMainForm& main) : TProjectDialog(main, QStringLiteral("Wall Configuration")) {
  setObjectName(QStringLiteral("dlgCSD"));
  auto* outer = new QHBoxLayout(this);
  auto* column = new QVBoxLayout;
  outer->addLayout(column);
  auto* group = new QGroupBox(QStringLiteral("Wall Configuration"), this);
  auto* grid = new QGridLayout(group);
  // Shared lower bound for the fields whose minimum is open.
  const long double lowest = std::numeric_limits<long double>::lowest();
  // The same FreeHeight that Wall Properties edits, but bounded here to plus or minus 1000000.
  AddNumber(grid, 0, QStringLiteral("Free H&eight of Wall, H"), QStringLiteral("L2"), Real(&TProgramData::FreeHeight),
            -1000000, 1000000, 1.0 / 12)
      ->setObjectName(QStringLiteral("FreeHeight"));
  AddNumber(grid, 1, QStringLiteral("Width for &Active Earth Press. Calculation, Wa"), QStringLiteral("L"),
            Real(&TProgramData::ActiveWidth), lowest, 1200)
      ->setObjectName(QStringLiteral("ActiveWidth"));
  // Note labels span both grid columns so they run under the label and the field.
  grid->addWidget(new QLabel(QStringLiteral("Typically Wa is the center-to-center spacing of wall units."), group), 2,
                  0, 1, 2);
  AddNumber(grid, 3, QStringLiteral("Width for Generating &p-y Soil Resistance, Wp"), QStringLiteral("L"),
            Real(&TProgramData::PYWidth), lowest, 120)
      ->setObjectName(QStringLiteral("PYWidth"));
  grid->addWidget(new QLabel(QStringLiteral("Typically Wp is the selected width (diameter) of each wall unit.\n"
                                            "DORVIK automatically calculates soil resistance (p) multipliers\n"
                                            "as group reduction factors when Wa<=3Wp."),
                             group),
                  4, 0, 1, 2);
  AddNumber(grid, 5, QStringLiteral("&Depth to the Water Table in backfill side, DWb"), QStringLiteral("L2"),
            Real(&TProgramData::WaterDepthBackfill), lowest, 1000000, 1.0 / 12)
      ->setObjectName(QStringLiteral("WaterDepthBackfill"));
  AddNumber(grid, 6, QStringLiteral("Depth to the Water Table in e&xcavation side, DWe"), QStringLiteral("L2"),
            Real(&TProgramData::WaterDepthExcavation), lowest, 1000000, 1.0 / 12)
      ->setObjectName(QStringLiteral("WaterDepthExcavation"));
  column->addWidget(group);
  auto* more = new QGridLayout;
  AddNumber(more, 0, QStringLiteral("&Uniform Distributed Load at the top of backfill side "), QStringLiteral("F/L2^2"),
            Real(&TProgramData::TopSurcharge), lowest, 10000000, 144)
      ->setObjectName(QStringLiteral("TopSurcharge"));
  // The backfill slope is the one field here with two finite bounds, from -45 to 45 degrees.
  AddNumber(more, 1, QStringLiteral("Slope of the &backfill, Beta"), QStringLiteral("deg."),
            Real(&TProgramData::BackfillSlope), -45, 45)
      ->setObjectName(QStringLiteral("BackfillSlope"));
  AddNumber(more, 2, QStringLiteral("&Modification Factor for Active Earth Pressure"), QString(),
            Real(&TProgramData::ActivePressureFactor), lowest, 1000)
      ->setObjectName(QStringLiteral("ActivePressureFactor"));
  more->addWidget(
      new QLabel(QStringLiteral("Note:  DORVIK uses this factor as multiplier to the active earth pressure internally\n"
                                "generated by DORVIK from the soil behind the wall and from the surcharge."),
                 this),
      3, 0, 1, 2);
  column->addLayout(more);
  auto* picture = new QLabel(this);
  picture->setPixmap(DialogPicture(QStringLiteral("Configuration")));
  // Aligned to the top so the picture does not move down as the field column grows.
  outer->addWidget(picture, 0, Qt::AlignTop);
  Load();
}

// ---------------------------------------------------------------- control options

TDlgOptions::TDlgOptions(TMainForm& main) : TProjectDialog(main, QStringLiteral("Control Options")) {
  setObjectName(QStringLiteral("DlgOptions"));
  auto* layout = new QHBoxLayout(this);
  auto* label = new QLabel(QStringLiteral("Te&xt Editor:"), this);
  editor_ = new QLineEdit(this);
  editor_->setObjectName(QStringLiteral("EditorPath"));
  editor_->setMinimumWidth(320);
  label->setBuddy(editor_);
  auto* browse = new QPushButton(QStringLiteral("&Browse..."), this);
  layout->addWidget(label);
  layout->addWidget(editor_, 1);
  layout->addWidget(browse);
  // The file chooser starts at the current path; cancelling returns an empty name and leaves the
  // field unchanged.
  connect(browse, &QPushButton::clicked, this, [this] {
    const QString chosen = QFileDialog::getOpenFileName(this, QStringLiteral("Text Editor"), editor_->text(),
                                                        QStringLiteral("Programs (*);;All Files (*)"));
    if (!chosen.isEmpty()) editor_->setText(chosen);
  });
  Load();
}

// These read and write through TextEditorPath and SetTextEditorPath rather than the project data,
// unlike the title dialog.
void TDlgOptions::LoadOwn() { editor_->setText(TextEditorPath()); }
void TDlgOptions::StoreOwn() { SetTextEditorPath(editor_->text()); }

}  // namespace dorvik
