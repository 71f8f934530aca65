/*
 * Runs a small dialog that edits a copy of TDeformedOptions: the factor field, the step buttons
 * and the two check boxes each update options_ and then call Changed, which hands the whole struct
 * to OnChange. FormActivate loads new options with filling_ set, so the toggled signals raised by
 * its setChecked calls report nothing back. The factor text is rewritten only by ShowFactor, and
 * setText emits no textEdited, so showing a value never feeds back into parsing.
 */
#include "gui/views/DeformedShape.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <charconv>
#include <cmath>

#include "gui/views/View3dState.h"

namespace dorvik {

std::string FactorText(long double factor) {
  char text[64];
  // std::to_chars without a precision writes the shortest text that reads back to the same double,
  // with '.' whatever the locale.
  const auto written = std::to_chars(text, text + sizeof text, static_cast<double>(factor));
  return std::string(text, written.ptr);
}

TDlgDeformedShape::TDlgDeformedShape(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Deformed Shape"));
  factor_ = new QLineEdit(this);
  up_ = new QToolButton(this);
  up_->setArrowType(Qt::UpArrow);
  down_ = new QToolButton(this);
  down_->setArrowType(Qt::DownArrow);
  deformed_ = new QCheckBox(QStringLiteral("Show Deformed Shape"), this);
  undeformed_ = new QCheckBox(QStringLiteral("Show Undeformed Model"), this);
  auto* close = new QPushButton(QStringLiteral("Close"), this);
  factor_->setObjectName(QStringLiteral("DeformationFactor"));
  factor_->setToolTip(
      QStringLiteral("Multiplier on the computed deflections for drawing (no unit), 0 or more.\n"
                     "It starts where the largest deflection shows as about a tenth of the wall height."));
  up_->setToolTip(QStringLiteral("Larger deformation factor"));
  down_->setToolTip(QStringLiteral("Smaller deformation factor"));
  deformed_->setToolTip(QStringLiteral("Draws the wall deflected by the factor times the computed deflections"));
  undeformed_->setToolTip(QStringLiteral("Draws the wall in its original position"));
  auto* layout = new QGridLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Deformation factor:"), this), 0, 0);
  layout->addWidget(factor_, 0, 1);
  layout->addWidget(up_, 0, 2);
  layout->addWidget(down_, 0, 3);
  layout->addWidget(deformed_, 1, 0, 1, 4);
  layout->addWidget(undeformed_, 2, 0, 1, 4);
  layout->addWidget(close, 3, 3);

  connect(factor_, &QLineEdit::textEdited, this, [this](const QString& text) {
    const std::string typed = text.trimmed().toStdString();
    double value = 0;
    const auto parsed = std::from_chars(typed.data(), typed.data() + typed.size(), value);
    // A partial, out-of-range or non-finite entry, such as "1e" while still typing or one with a
    // leading '+', is ignored: the previous factor stays and the text is left as typed.
    if (parsed.ec != std::errc() || parsed.ptr != typed.data() + typed.size() || !std::isfinite(value)) return;
    // Negative values become 0, so the factor is never below zero: "-3" stores 0 while the field
    // still shows "-3".
    options_.factor = value > 0 ? value : 0;
    Changed();
  });
  connect(up_, &QToolButton::clicked, this, [this] {
    options_.factor = StepFactorUp(options_.factor);
    ShowFactor();
    Changed();
  });
  connect(down_, &QToolButton::clicked, this, [this] {
    options_.factor = StepFactorDown(options_.factor);
    ShowFactor();
    Changed();
  });
  connect(deformed_, &QCheckBox::toggled, this, [this](bool on) {
    options_.showDeformed = on;
    Changed();
  });
  connect(undeformed_, &QCheckBox::toggled, this, [this](bool on) {
    options_.showUndeformed = on;
    Changed();
  });
  connect(close, &QPushButton::clicked, this, &QDialog::close);
}

void TDlgDeformedShape::FormActivate(const TDeformedOptions& options) {
  filling_ = true;
  options_ = options;
  ShowFactor();
  deformed_->setChecked(options.showDeformed);
  undeformed_->setChecked(options.showUndeformed);
  filling_ = false;
}

void TDlgDeformedShape::ShowFactor() { factor_->setText(QString::fromStdString(FactorText(options_.factor))); }

void TDlgDeformedShape::Changed() {
  // OnChange may be unset, and then nothing is reported.
  if (!filling_ && OnChange) OnChange(options_);
}

}  // namespace dorvik
