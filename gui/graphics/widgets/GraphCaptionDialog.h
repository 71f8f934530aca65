#pragma once
// "Graph Caption": the graph title and whether it sits at the top or the
// bottom of the picture.
#include <QDialog>
#include <string>

class QLineEdit;
class QRadioButton;

namespace dorvik {

class TfrmGraphCaption : public QDialog {
  Q_OBJECT
 public:
  TfrmGraphCaption(const std::string& title, bool onTop, QWidget* parent = nullptr);

  std::string Title() const;
  bool OnTop() const;
  QLineEdit* Edit() const { return edit_; }
  QRadioButton* TopButton() const { return top_; }
  QRadioButton* BottomButton() const { return bottom_; }

 private:
  QLineEdit* edit_ = nullptr;
  QRadioButton* top_ = nullptr;
  QRadioButton* bottom_ = nullptr;
};

}  // namespace dorvik
