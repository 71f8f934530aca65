#pragma once
// "Save Attributes": the size of a saved bitmap in inches and its pixels
// per inch. Each box takes an expression; a value below its minimum is
// replaced by the minimum with the numeric edit's message.
#include <QDialog>
#include <functional>

#include "gui/graphics/widgets/PlotDialogModels.h"
#include "gui/units/DataEditModel.h"

class QLineEdit;
class QLabel;

namespace dorvik {

class TdlgFormat : public QDialog {
  Q_OBJECT
 public:
  explicit TdlgFormat(QWidget* parent = nullptr);

  QLineEdit* deWidth() const { return widthEdit_; }
  QLineEdit* deHeight() const { return heightEdit_; }
  QLineEdit* dePPI() const { return ppiEdit_; }

  // Validates the three boxes as leaving them would; false when one was
  // refused (its text then shows the replacement, the message was shown).
  bool ValidateEntries();

  // The accepted size (after ValidateEntries).
  TSaveAttributes Attributes() const;

  // Shows a refusal; an information box unless replaced (tests).
  std::function<void(const QString&)> ShowMessage;

 private:
  struct Box {
    QLineEdit* edit = nullptr;
    TDataEditModel model;
  };
  bool ValidateBox(Box& box);
  Box width_, height_, ppi_;
  QLineEdit* widthEdit_ = nullptr;
  QLineEdit* heightEdit_ = nullptr;
  QLineEdit* ppiEdit_ = nullptr;
};

}  // namespace dorvik
