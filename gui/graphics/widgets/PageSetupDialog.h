#pragma once
// The page setup of printed graphs: the platform's page-setup dialog with
// the margins kept in thousandths of an inch (or hundredths of a
// millimetre), and the page layout that printing then uses.
//
//   TPageSetupDialog setup;              // margins 1000: one inch
//   if (setup.Execute(window)) printer.setPageLayout(setup.PageLayout());
#include <QPageLayout>
#include <QString>

class QWidget;

namespace dorvik {

class TPageSetupDialog {
 public:
  enum class MarginUnits { ThousandthsOfInch, HundredthsOfMillimetre };

  MarginUnits Units = MarginUnits::ThousandthsOfInch;
  int MarginLeft = 1000;
  int MarginTop = 1000;
  int MarginRight = 1000;
  int MarginBottom = 1000;
  int MinMarginLeft = 0;
  int MinMarginTop = 0;
  int MinMarginRight = 0;
  int MinMarginBottom = 0;

  // Paper size in the margin units, after a successful Execute.
  int PaperLength() const { return paperLength_; }
  int PaperWidth() const { return paperWidth_; }

  // Runs the dialog for the default printer; on OK stores paper size and
  // margins and returns true. Any failure shows "Error in %s\r%s" and
  // returns false.
  bool Execute(QWidget* parent);

  // The page layout of the default page size with these margins.
  QPageLayout PageLayout() const;

 private:
  int paperLength_ = 0;
  int paperWidth_ = 0;
};

}  // namespace dorvik
