/*
 * Extends the table window of a curve table. It adds a chart and a print button when the table
 * asks for a chart, and file name, browse, view, read and paste controls when the table takes its
 * rows from a file. Reading from a file and pasting from the clipboard both end in ReadValues.
 * ReadValues commits the cell being edited, hands the text to the table and, when the text is
 * accepted, rebuilds the grid. The base class then calls Rebuilt, which refreshes the chart. The
 * widgets get this window as parent or are added to its layouts, so Qt deletes them with the
 * window.
 */
#include "gui/tables/widgets/TableChartForm.h"

#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "gui/graphics/widgets/PrinterChoice.h"
#include "gui/main/TextEditor.h"
#include "gui/tables/RegularFile.h"
#include "gui/tables/TableChart.h"
#include "gui/tables/widgets/ChartView.h"
#include "gui/prompts/UserPrompts.h"

namespace dorvik {

TTableChartForm::TTableChartForm(TGridTableChart& table, bool modal, QWidget* parent)
    : TTableForm(table, modal, parent), chartTable_(&table) {
  // Without a chart, chart_ stays null; PrintChartTo and Rebuilt both check for that.
  if (table.Chart.chartShown) {
    chart_ = new TChartView(table, this);
    TopArea()->addWidget(chart_);
    auto* printRow = new QHBoxLayout;
    auto* print = new QPushButton(QStringLiteral("&Print Chart..."), this);
    print->setObjectName(QStringLiteral("PrintChart"));
    // Not auto-default, so that none of these becomes the button that Enter presses.
    print->setAutoDefault(false);
    print->setToolTip(QStringLiteral("Prints the chart (without a printer: to a PDF file)"));
    printRow->addStretch(1);
    printRow->addWidget(print);
    TopArea()->addLayout(printRow);
    connect(print, &QPushButton::clicked, this, &TTableChartForm::PrintChartClick);
  }
  // The file controls exist only for such tables; otherwise fileName_ stays null, and the handlers
  // then use an empty name.
  if (table.GetDataFromFile) {
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(new QLabel(QStringLiteral("File Name:"), this));
    fileName_ = new QLineEdit(this);
    fileName_->setObjectName(QStringLiteral("FileName"));
    fileName_->setToolTip(QStringLiteral("Text file with the curve's points, read by \"Read values from File\""));
    fileRow->addWidget(fileName_, 1);
    auto* browse = new QPushButton(QStringLiteral("..."), this);
    browse->setToolTip(QStringLiteral("Chooses the file"));
    browse->setAutoDefault(false);
    fileRow->addWidget(browse);
    TopArea()->addLayout(fileRow);
    auto* actions = new QHBoxLayout;
    auto* view = new QPushButton(QStringLiteral("View/Edit File"), this);
    auto* read = new QPushButton(QStringLiteral("Read values from File"), this);
    auto* paste = new QPushButton(QStringLiteral("Paste values from  Clipboard (text)"), this);
    for (QPushButton* button : {view, read, paste}) {
      button->setAutoDefault(false);
      actions->addWidget(button);
    }
    TopArea()->addLayout(actions);
    connect(browse, &QPushButton::clicked, this, [this] {
      // The dialog starts from the name already typed; a cancelled dialog returns an empty name,
      // which leaves the field as it was.
      const QString name = QFileDialog::getOpenFileName(this, QStringLiteral("Open"), fileName_->text());
      if (!name.isEmpty()) fileName_->setText(name);
    });
    connect(view, &QPushButton::clicked, this, &TTableChartForm::ViewEditFile);
    connect(read, &QPushButton::clicked, this, &TTableChartForm::ReadValuesFromFile);
    connect(paste, &QPushButton::clicked, this, &TTableChartForm::PasteValuesFromClipboard);
  }
}

bool TTableChartForm::PrintChartTo(QPrinter& printer) const {
  if (!chart_) return false;
  QPainter painter;
  // When the printer cannot be started, nothing is drawn; PrintChartClick then shows a notice.
  if (!painter.begin(&printer)) return false;
  // The chart as on the screen, scaled to the page width.
  const QRect page = painter.viewport();
  // A chart not yet laid out has an empty size, and its size hint is used instead.
  const QSize shown = chart_->size().isEmpty() ? chart_->sizeHint() : chart_->size();
  // The smaller ratio keeps the chart's shape and still fits the page: a 4800 by 6000 page and a
  // 360 by 220 chart give min(13.33, 27.27) = 13.33.
  const double scale = std::min(page.width() / double(shown.width()), page.height() / double(shown.height()));
  // The font is made for the printer's resolution, so the text keeps its size relative to the
  // scaled drawing.
  painter.setFont(QFont(chart_->font(), &printer));
  painter.scale(scale, scale);
  chart_->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
  // The title is drawn just below the chart in the chart's own units, so it is scaled with it.
  painter.drawText(QRect(0, shown.height() + 4, shown.width(), 40), Qt::AlignLeft | Qt::AlignTop, windowTitle());
  painter.end();
  return true;
}

void TTableChartForm::PrintChartClick() {
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(windowTitle());
  OfferPdfWithoutPrinter(printer, ProposedPdfName(QString(), windowTitle()));
  QPrintDialog dialog(&printer, this);
  // A cancelled dialog prints nothing.
  if (dialog.exec() != QDialog::Accepted) return;
  if (!PrintChartTo(printer))
    Prompts().Notice(this, windowTitle(), QStringLiteral("The printer could not be started."));
}

void TTableChartForm::Rebuilt() {
  // Runs after every rebuild of the grid, so the chart always shows the table's current rows.
  if (chart_) chart_->Refresh();
}

void TTableChartForm::ReadValues(const std::string& text) {
  // When the cell being edited holds an entry that is refused, the read stops before the table is
  // touched.
  if (!Table() || !CommitCurrentCell()) return;
  const TTextReadResult result = chartTable_->ReadValuesFromText(text);
  // A refused text shows its message and leaves the grid as it is; an accepted text may still
  // carry a message, which is shown after the grid is rebuilt.
  if (!result.accepted) {
    Prompts().Information(this, QString::fromStdString(result.message));
    return;
  }
  // The shown row count is reset before Rebuild, so that the window fits the new number of rows,
  // up to kMaxShownRows.
  ResetShownRows();
  Rebuild();
  if (!result.message.empty()) Prompts().Information(this, QString::fromStdString(result.message));
}

void TTableChartForm::ReadValuesFromFile() {
  // Only a regular file is read: a pipe named here would hold the program.
  const std::string name = (fileName_ ? fileName_->text() : QString()).toStdString();
  std::string bytes, reason;
  // Files larger than kMaxDataFileBytes are refused like unreadable ones, and the reason is shown
  // to the user.
  if (!ReadRegularFile(name, kMaxDataFileBytes, bytes, reason)) {
    Prompts().Information(this, QString::fromStdString(FileNotReadMessage(name, reason)));
    return;
  }
  ReadValues(bytes);
}

void TTableChartForm::PasteValuesFromClipboard() {
  const QString text = QGuiApplication::clipboard()->text();
  // An empty clipboard, or one without text, gets a notice instead of an empty read.
  if (text.isEmpty()) {
    Prompts().Information(this, QString::fromLatin1(kNoClipboardText));
    return;
  }
  ReadValues(text.toStdString());
}

void TTableChartForm::ViewEditFile() {
  // A failed start is reported by a notice; the file name is passed as typed.
  if (!StartTextEditor(fileName_ ? fileName_->text() : QString()))
    Prompts().Information(this, QString::fromLatin1(kWordProcessorError));
}

}  // namespace dorvik
