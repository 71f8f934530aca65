#pragma once
// THelpWindow ("DORVIK 2015 Help"): the user manual shipped beside the
// program (HTML pages in the folder "manual"), with its contents (the links
// of index.html, in order) and a search over the text of every page. A
// missing manual is said in the window itself.
//
//   auto* help = new THelpWindow(ManualFolder(), mainWindow);
//   help->show();
#include <QString>
#include <QWidget>
#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;
class QTabWidget;
class QTextBrowser;

namespace dorvik {

inline constexpr const char* kHelpCaption = "DORVIK 2015 Help";

// The manual folder beside the program: "manual" in the program's folder,
// else "../share/dorvik/manual" from it; "" when neither holds index.html.
QString ManualFolder();

struct THelpPage {
  QString file;   // relative to the manual folder
  QString title;  // the link text in the contents
};

// The contents of a manual: index.html first, then the pages its links name
// (local .html files, each once, in link order).
std::vector<THelpPage> ManualContents(const QString& folder);

// The pages whose text holds every word of `query` (case ignored), in
// contents order.
std::vector<THelpPage> SearchManual(const QString& folder, const QString& query);

class THelpWindow : public QWidget {
  Q_OBJECT

 public:
  explicit THelpWindow(const QString& folder, QWidget* parent = nullptr);

  // Shows a page of the manual (a file name relative to its folder).
  void ShowPage(const QString& file);
  void Search(const QString& query);

  QTextBrowser* Browser() const { return browser_; }
  QListWidget* ContentsList() const { return contents_; }
  QListWidget* ResultList() const { return results_; }
  QLineEdit* SearchEdit() const { return search_; }
  QTabWidget* Tabs() const { return tabs_; }

  QSize sizeHint() const override { return {960, 700}; }

 private:
  QString folder_;
  std::vector<THelpPage> pages_;
  std::vector<THelpPage> found_;
  QString lastQuery_;
  QTabWidget* tabs_ = nullptr;
  QListWidget* contents_ = nullptr;
  QLineEdit* search_ = nullptr;
  QListWidget* results_ = nullptr;
  QTextBrowser* browser_ = nullptr;
};

}  // namespace dorvik
