/*
 * Finds the installed manual, builds its contents from the links of index.html, and searches the
 * text of its pages for words; the window shows both lists in tabs beside a text browser. The
 * constructor reads the contents once into pages_, and choosing a row in either list loads that
 * page through ShowPage. Search refills found_ and the result list and keeps lastQuery_, so that
 * the first word of the query can be found in the page opened from the results. With no manual
 * folder the contents are empty, the tabs are disabled and the browser shows a note instead.
 */
#include "gui/main/HelpWindow.h"

#include <QCoreApplication>
#include <algorithm>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>

namespace dorvik {
namespace {

// A missing or unreadable file gives an empty string, which callers take to mean that there is no
// page.
QString readText(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll());
}

// The text a reader sees: tags and entities gone.
QString plainText(const QString& html) {
  // Parsing the HTML turns entities into characters and drops tags; titles, link texts and the
  // searched page text all pass through here.
  QTextDocument document;
  document.setHtml(html);
  return document.toPlainText();
}

QString titleOf(const QString& html, const QString& fallback) {
  // The match is non-greedy and dot-matches-all, so a title split across lines still matches and
  // the first closing tag ends it; for example "<TITLE>Walls &amp; piles</TITLE>" gives "Walls &
  // piles". The pattern is static and compiled once.
  static const QRegularExpression title(
      QStringLiteral("<title>(.*?)</title>"),
      QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
  const auto match = title.match(html);
  return match.hasMatch() ? plainText(match.captured(1)).simplified() : fallback;
}

}  // namespace

QString ManualFolder() {
  // Both candidates are relative to the program's folder and are tried in order, and the first
  // that holds index.html wins: a program in /opt/x/bin checks /opt/x/bin/manual, then
  // /opt/x/share/dorvik/manual.
  const QDir program(QCoreApplication::applicationDirPath());
  for (const QString& relative : {QStringLiteral("manual"), QStringLiteral("../share/dorvik/manual")}) {
    const QString folder = QDir::cleanPath(program.filePath(relative));
    if (QFileInfo::exists(QDir(folder).filePath(QStringLiteral("index.html")))) return folder;
  }
  return {};
}

std::vector<THelpPage> ManualContents(const QString& folder) {
  std::vector<THelpPage> pages;
  const QDir dir(folder);
  const QString index = readText(dir.filePath(QStringLiteral("index.html")));
  // An empty folder or an empty index gives no pages, and the window then shows its "not
  // installed" note.
  if (folder.isEmpty() || index.isEmpty()) return pages;
  pages.push_back({QStringLiteral("index.html"), titleOf(index, QStringLiteral("Contents"))});
  // The href capture stops at a quote, '#' or '?' and must end in ".html", and whatever follows is
  // dropped, so "walls.html#top" lists walls.html. The link text may span lines.
  static const QRegularExpression link(
      QStringLiteral("<a\\s[^>]*href\\s*=\\s*\"([^\"#?]+\\.html)[^\"]*\"[^>]*>(.*?)</a>"),
      QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
  for (auto it = link.globalMatch(index); it.hasNext();) {
    const auto match = it.next();
    const QString file = match.captured(1);
    // Names holding a colon (a scheme or a drive letter), names starting with '/' and names
    // holding ".." are skipped, so only files under the folder are listed.
    if (file.contains(QLatin1Char(':')) || file.startsWith(QLatin1Char('/')) || file.contains(QStringLiteral("..")))
      continue;  // only the manual's own pages
    // Links to pages that are not on disk are left out of the contents.
    if (!QFileInfo::exists(dir.filePath(file))) continue;
    // The first link to a file wins. index.html is already listed, so a link back to it adds
    // nothing.
    const bool listed =
        std::any_of(pages.begin(), pages.end(), [&](const THelpPage& page) { return page.file == file; });
    if (!listed) pages.push_back({file, plainText(match.captured(2)).simplified()});
  }
  return pages;
}

std::vector<THelpPage> SearchManual(const QString& folder, const QString& query) {
  std::vector<THelpPage> found;
  // The query is split on whitespace, and an empty or blank query finds nothing.
  const QStringList words = query.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
  if (words.isEmpty()) return found;
  // Every search reads the contents again and then every page from disk, and results keep contents
  // order.
  for (const THelpPage& page : ManualContents(folder)) {
    const QString text = plainText(readText(QDir(folder).filePath(page.file)));
    // Each word must occur as a substring, case ignored, so "wall pile" matches a page holding
    // "walls" and "piles".
    if (std::all_of(words.begin(), words.end(),
                    [&](const QString& word) { return text.contains(word, Qt::CaseInsensitive); }))
      found.push_back(page);
  }
  return found;
}

THelpWindow::THelpWindow(const QString& folder, QWidget* parent)
    : QWidget(parent, Qt::Window), folder_(folder), pages_(ManualContents(folder)) {
  setWindowTitle(QString::fromLatin1(kHelpCaption));
  setAttribute(Qt::WA_DeleteOnClose);
  tabs_ = new QTabWidget(this);
  contents_ = new QListWidget(tabs_);
  for (const THelpPage& page : pages_) contents_->addItem(page.title);
  contents_->setToolTip(QStringLiteral("The pages of the manual: choose one to read it"));
  tabs_->addTab(contents_, QStringLiteral("Co&ntents"));

  auto* searchPage = new QWidget(tabs_);
  auto* searchLayout = new QVBoxLayout(searchPage);
  auto* prompt = new QLabel(QStringLiteral("Wor&ds to find:"), searchPage);
  search_ = new QLineEdit(searchPage);
  search_->setToolTip(QStringLiteral("Pages holding every word are listed (case ignored)"));
  prompt->setBuddy(search_);
  auto* find = new QPushButton(QStringLiteral("F&ind"), searchPage);
  results_ = new QListWidget(searchPage);
  results_->setToolTip(QStringLiteral("The pages holding every word: choose one to read it"));
  searchLayout->addWidget(prompt);
  searchLayout->addWidget(search_);
  searchLayout->addWidget(find);
  searchLayout->addWidget(results_, 1);
  tabs_->addTab(searchPage, QStringLiteral("Sea&rch"));

  browser_ = new QTextBrowser(this);
  // External links open outside the program. The search path lets relative names in a page resolve
  // inside the manual folder.
  browser_->setOpenExternalLinks(true);
  if (!folder_.isEmpty()) browser_->setSearchPaths({folder_});

  auto* splitter = new QSplitter(this);
  splitter->addWidget(tabs_);
  splitter->addWidget(browser_);
  splitter->setStretchFactor(1, 3);
  splitter->setSizes({240, 720});
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addWidget(splitter);

  // A cleared list reports row -1, which the bounds check ignores.
  connect(contents_, &QListWidget::currentRowChanged, this, [this](int row) {
    if (row >= 0 && row < static_cast<int>(pages_.size())) ShowPage(pages_[static_cast<std::size_t>(row)].file);
  });
  auto runSearch = [this] { Search(search_->text()); };
  connect(search_, &QLineEdit::returnPressed, this, runSearch);
  connect(find, &QPushButton::clicked, this, runSearch);
  // The "(no page holds these words)" row lies beyond found_ and so opens nothing. For a real
  // result, the first word of the last query is then found in the page.
  connect(results_, &QListWidget::currentRowChanged, this, [this](int row) {
    if (row < 0 || row >= static_cast<int>(found_.size())) return;
    ShowPage(found_[static_cast<std::size_t>(row)].file);
    const QString first = lastQuery_.simplified().section(QLatin1Char(' '), 0, 0);
    if (!first.isEmpty()) browser_->find(first);
  });

  if (pages_.empty()) {
    // The note names only the program's folder, although ManualFolder also looks in the share
    // folder.
    browser_->setHtml(QStringLiteral("<h2>The user manual is not installed</h2>"
                                     "<p>The manual's pages belong in the folder <b>manual</b> beside the program "
                                     "(%1). Reinstalling the program brings them back.</p>")
                          .arg(QDir::toNativeSeparators(QCoreApplication::applicationDirPath())));
    tabs_->setEnabled(false);
  } else {
    // Selecting row 0 emits currentRowChanged, which shows index.html.
    contents_->setCurrentRow(0);
  }
  resize(sizeHint());
}

void THelpWindow::ShowPage(const QString& file) {
  if (folder_.isEmpty()) return;
  browser_->setSource(QUrl::fromLocalFile(QDir(folder_).filePath(file)));
}

void THelpWindow::Search(const QString& query) {
  lastQuery_ = query;
  // This keeps the edit in step when Search is called directly, without resetting text that is
  // already there.
  if (search_->text() != query) search_->setText(query);
  found_ = SearchManual(folder_, query);
  // found_ is already replaced when the clear reports row -1, so nothing is shown for that row.
  results_->clear();
  for (const THelpPage& page : found_) results_->addItem(page.title);
  // The placeholder row is added only for a non-blank query; a blank query leaves the list empty.
  if (found_.empty() && !query.simplified().isEmpty()) results_->addItem(QStringLiteral("(no page holds these words)"));
  tabs_->setCurrentIndex(1);
  // Selecting the first result shows it at once, through the results handler.
  if (!found_.empty()) results_->setCurrentRow(0);
}

}  // namespace dorvik
