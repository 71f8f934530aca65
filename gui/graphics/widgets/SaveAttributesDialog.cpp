/*
 * Builds the Save Attributes dialog: three line edits, each backed by a TDataEditModel that holds
 * its limits and current number, plus a colour-depth group and OK/Cancel. Leaving a box validates
 * it through ValidateBox, which writes the model's resulting text back into the edit. OK runs
 * ValidateEntries over all three and accepts only when each passes. Attributes then reads the
 * numbers from the models, not from the edits.
 */
#include "gui/graphics/widgets/SaveAttributesDialog.h"
#include "gui/prompts/UserPrompts.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>
#include <exception>

namespace dorvik {
namespace {

// Upper bounds keep the picture within what can be created.
constexpr long double kLargestInches = 100;
constexpr long double kLargestPixelsPerInch = 2400;

}  // namespace

TdlgFormat::TdlgFormat(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Save Attributes"));
  ShowMessage = [this](const QString& text) { Prompts().Notice(this, windowTitle(), text); };
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  // The integer-only flag and limits reach the model before the number, and the edit starts with
  // the model's own text for that number. The handler captures the member Box by reference, so it
  // validates the same box for the dialog's lifetime.
  auto setUp = [&](Box& box, const char* name, long double value, long double minimum, long double maximum,
                   bool integerOnly) {
    box.model.SetIntegerOnly(integerOnly);
    box.model.SetMaxVal(maximum);
    box.model.SetMinVal(minimum);
    box.model.SetNumber(value);
    box.edit = new QLineEdit(QString::fromStdString(box.model.Text()), this);
    box.edit->setObjectName(QString::fromLatin1(name));
    connect(box.edit, &QLineEdit::editingFinished, this, [this, &box] { ValidateBox(box); });
    return box.edit;
  };
  widthEdit_ = setUp(width_, "deWidth", 6, TSaveAttributes::kMinimumInches, kLargestInches, false);
  heightEdit_ = setUp(height_, "deHeight", 4, TSaveAttributes::kMinimumInches, kLargestInches, false);
  ppiEdit_ = setUp(ppi_, "dePPI", 72, TSaveAttributes::kMinimumPixelsPerInch, kLargestPixelsPerInch, true);
  widthEdit_->setToolTip(QStringLiteral("Width of the saved picture (in), 2 to 100; typical 6 in."));
  heightEdit_->setToolTip(QStringLiteral("Height of the saved picture (in), 2 to 100; typical 4 in."));
  ppiEdit_->setToolTip(
      QStringLiteral("Resolution of the saved picture (pixels per inch), a whole number from 10 to 2400;\n"
                     "72 to 96 for the screen, 300 for print."));
  form->addRow(QStringLiteral("Width (in)"), widthEdit_);
  form->addRow(QStringLiteral("Height (in)"), heightEdit_);
  form->addRow(QStringLiteral("Pixels per inch"), ppiEdit_);
  layout->addLayout(form);
  auto* colours = new QGroupBox(QStringLiteral("Colors"), this);
  auto* colourLayout = new QVBoxLayout(colours);
  for (const char* text :
       {"Black and White", "16 Colors", "256 Colors", "High Color (16 bit)", "True Color (24 bit)"}) {
    auto* button = new QRadioButton(QString::fromLatin1(text), colours);
    button->setToolTip(QStringLiteral("Colour depth of the saved picture"));
    // Only "16 Colors" starts checked; the buttons share the group box as parent, so Qt keeps them
    // mutually exclusive.
    button->setChecked(QLatin1String(text) == QLatin1String("16 Colors"));
    colourLayout->addWidget(button);
  }
  layout->addWidget(colours);
  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
  buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
  layout->addWidget(buttons);
  // OK does not close directly: a refused box keeps the dialog open with focus on that box.
  connect(buttons, &QDialogButtonBox::accepted, this, [this] {
    if (ValidateEntries()) accept();
  });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

bool TdlgFormat::ValidateBox(Box& box) {
  // The model's text is copied back even when accepted, so the edit always shows what the model
  // holds, including any replacement value.
  box.model.SetText(box.edit->text().toStdString());
  const TDataEditModel::Validation result = box.model.Validate();
  box.edit->setText(QString::fromStdString(box.model.Text()));
  if (!result.accepted && ShowMessage) ShowMessage(QString::fromStdString(result.message));
  return result.accepted;
}

bool TdlgFormat::ValidateEntries() {
  // Boxes are checked in the order width, height, pixels per inch; the first refusal stops the
  // loop, so at most one message appears.
  for (Box* box : {&width_, &height_, &ppi_})
    if (!ValidateBox(*box)) {
      box->edit->setFocus();
      return false;
    }
  return true;
}

TSaveAttributes TdlgFormat::Attributes() const {
  TSaveAttributes attributes;
  // The three reads are all or nothing: one throwing model discards the other values too.
  try {
    attributes.widthInches = static_cast<double>(width_.model.Number());
    attributes.heightInches = static_cast<double>(height_.model.Number());
    // The pixels-per-inch model is integer-only, so the cast drops no fraction of a validated
    // value.
    attributes.pixelsPerInch = static_cast<int>(ppi_.model.Number());
  } catch (const std::exception&) {
    return TSaveAttributes{};  // a box holds no valid entry: the defaults
  }
  return attributes;
}

}  // namespace dorvik
