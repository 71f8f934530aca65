#pragma once
// TDlgDeformedShape ("Deformed Shape"): the deformed-shape factor with up and
// down arrows stepping through 1-2-...-9 of its decade, and the switches
// "Show Deformed Shape" and "Show Undeformed Model". Every change is handed
// to the 3D view, which redraws the scene completely.
#include <QDialog>
#include <functional>

class QCheckBox;
class QLineEdit;
class QToolButton;

namespace dorvik {

struct TDeformedOptions {
  long double factor = 0;
  bool showDeformed = false;
  bool showUndeformed = true;
};

class TDlgDeformedShape : public QDialog {
  Q_OBJECT

 public:
  explicit TDlgDeformedShape(QWidget* parent = nullptr);

  // Shows the options (the factor in its shortest decimal form).
  void FormActivate(const TDeformedOptions& options);
  TDeformedOptions Options() const { return options_; }

  std::function<void(const TDeformedOptions&)> OnChange;

  QLineEdit* FactorEdit() const { return factor_; }
  QToolButton* UpButton() const { return up_; }
  QToolButton* DownButton() const { return down_; }
  QCheckBox* DeformedBox() const { return deformed_; }
  QCheckBox* UndeformedBox() const { return undeformed_; }

 private:
  void Changed();
  void ShowFactor();

  TDeformedOptions options_;
  QLineEdit* factor_ = nullptr;
  QToolButton* up_ = nullptr;
  QToolButton* down_ = nullptr;
  QCheckBox* deformed_ = nullptr;
  QCheckBox* undeformed_ = nullptr;
  bool filling_ = false;
};

// The shortest decimal text of a factor ("0.4", "20", "1.5").
std::string FactorText(long double factor);

}  // namespace dorvik
