/*
 * Shows a TGridTable as an editable grid window. Column 0 of the grid holds row numbers, and each
 * later grid column is one visible table column, shown either as typed text cells or as per-row
 * choice boxes and buttons. Edits are written back when the cursor leaves a cell, through
 * TTableGrid::currentChanged and onLeaveCell into CommitCell, or when Enter is pressed, and a
 * refused entry puts the cursor back. The window installs itself as the table's hooks, so changes
 * in the table reach TableChanged, CellChanged and the other hook methods, and it takes the hooks
 * off again when it is closed, discarded or destroyed. Rebuild refills the grid and Layout sizes
 * it to shownRows_ and shownColumns_; on a resize, SnapToSize and AdjustWindowSize bring the
 * window to whole rows and columns, with snapping_ stopping nested resizes.
 */
#include "gui/tables/widgets/TableForm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QWheelEvent>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QStyle>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QResizeEvent>
#include <QTimer>
#include <QPushButton>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <functional>

#include "gui/dialogs/DialogPictures.h"
#include "gui/prompts/UserPrompts.h"
#include "gui/tables/ColumnTips.h"
#include "gui/tables/ColumnTypes.h"
#include "gui/tables/Table.h"
#include "gui/tables/TableErrors.h"
#include "gui/units/MiscMath.h"

namespace dorvik {

namespace {

// The combo box of a choice cell; taking the focus moves the grid's cursor
// to its cell (through the column, which knows the cell). The mouse wheel
// scrolls the table, as over any other cell: turned over a choice it would
// change the soil type or the load type without the user seeing it.
class TChoiceBox : public QComboBox {
 public:
  // Set for each box in BuildControls, so that it tells the column which control was entered.
  std::function<void()> Entered;

 protected:
  void focusInEvent(QFocusEvent* event) override {
    QComboBox::focusInEvent(event);
    if (Entered) Entered();
  }
  // Ignored wheel events go on to the parent, which scrolls the grid.
  void wheelEvent(QWheelEvent* event) override { event->ignore(); }
};

}  // namespace

// ---------------------------------------------------------------- grid

void TTableGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  QTableWidget::currentChanged(current, previous);  // commits an open editor first
  // restoring_ stops the call made by setCurrentIndex below from committing a second time; a first
  // cursor position has no previous cell to commit.
  if (restoring_ || !previous.isValid() || !onLeaveCell) return;
  if (current == previous) return;
  // A refused entry puts the cursor back on the cell it left, so the user corrects it there.
  if (!onLeaveCell(previous.row(), previous.column())) {
    restoring_ = true;
    setCurrentIndex(previous);
    restoring_ = false;
  }
}

void TTableGrid::FinishEditing() {
  if (state() != EditingState) return;
  // The open cell editor is the visible editing child of the viewport.
  for (QWidget* editor : viewport()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    // Hidden children are skipped, and so is a control such as a choice box placed in the current
    // cell, which is not an editor.
    if (!editor->isVisible() || indexWidget(currentIndex()) == editor) continue;
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
    return;
  }
}

void TTableGrid::keyPressEvent(QKeyEvent* event) {
  // Reached only when no editor has the key; an open editor's Enter is handled by the delegate
  // below.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    FinishEditing();
    if (onEnter) onEnter();
    return;
  }
  QTableWidget::keyPressEvent(event);
}

namespace {

// The cell editor: Enter commits the entry and moves the cursor as the grid
// does.
class TEnterMovesDelegate : public QStyledItemDelegate {
 public:
  TEnterMovesDelegate(TTableGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

 protected:
  // Qt installs the delegate's filter on each editor it opens, so Enter is caught before the
  // editor sees it.
  bool eventFilter(QObject* editor, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) {
      auto* key = static_cast<QKeyEvent*>(event);
      if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        auto* widget = qobject_cast<QWidget*>(editor);
        emit commitData(widget);
        emit closeEditor(widget, QAbstractItemDelegate::NoHint);
        if (grid_->onEnter) grid_->onEnter();
        // Returning true consumes the key, so the editor does not handle it again.
        return true;
      }
    }
    return QStyledItemDelegate::eventFilter(editor, event);
  }

 private:
  TTableGrid* grid_;
};

std::string ToStd(const QString& text) { return text.toStdString(); }
QString ToQ(const std::string& text) { return QString::fromStdString(text); }

QString CaptionText(const TColumn& column) {
  QStringList lines;
  for (int i = 0; i < column.CaptionCount(); ++i) lines << ToQ(column.CaptionLine(i));
  // Caption lines are stacked in the header, one per text line.
  return lines.join(QLatin1Char('\n'));
}

}  // namespace

// ---------------------------------------------------------------- window

TTableForm::TTableForm(TGridTable& table, bool modal, QWidget* parent)
    : QWidget(parent), table_(&table), modal_(modal) {
  // The window is deleted after it closes, and the destructor then removes its hooks.
  setAttribute(Qt::WA_DeleteOnClose);
  // The table is grown to its minimum number of rows before anything is shown.
  table.SetRowCount(std::max(table.RowCount(), table.MinRows()));
  setWindowTitle(ToQ(table.WindowTitle()));

  // The spacing follows the screen's resolution: 96 dpi gives 4 pixels, and it is never less than
  // 2.
  const int m = std::max(2, logicalDpiX() / 20);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(m, m, m, m);
  outer->setSpacing(m);
  outer->setSizeConstraint(QLayout::SetDefaultConstraint);
  topArea_ = new QVBoxLayout;
  topArea_->setSpacing(m);
  outer->addLayout(topArea_);

  grid_ = new TTableGrid(this);
  grid_->setObjectName(QStringLiteral("Grid"));
  grid_->setItemDelegate(new TEnterMovesDelegate(grid_));
  grid_->verticalHeader()->hide();
  grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  grid_->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  // Any trigger, including typing, opens the cell editor at once.
  grid_->setEditTriggers(QAbstractItemView::AllEditTriggers);
  grid_->setSelectionMode(QAbstractItemView::ContiguousSelection);
  grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // Leaving a cell commits it, and a false result moves the cursor back.
  grid_->onLeaveCell = [this](int row, int column) { return CommitCell(row, column); };
  grid_->onEnter = [this] { MoveOnEnter(); };
  outer->addWidget(grid_);

  buttonRow_ = new QWidget(this);
  auto* buttons = new QHBoxLayout(buttonRow_);
  buttons->setContentsMargins(0, 0, 0, 0);
  buttons->setSpacing(m);
  btnAdd_ = new QPushButton(QStringLiteral("&Add Row"), buttonRow_);
  btnIns_ = new QPushButton(QStringLiteral("&Insert Row"), buttonRow_);
  btnDel_ = new QPushButton(QStringLiteral("&Delete Row"), buttonRow_);
  btnAdd_->setObjectName(QStringLiteral("BtnAdd"));
  btnIns_->setObjectName(QStringLiteral("BtnIns"));
  btnDel_->setObjectName(QStringLiteral("BtnDel"));
  for (QPushButton* button : {btnAdd_, btnIns_, btnDel_}) {
    // The button size is scaled from 96 dpi: at 144 dpi, 81 by 21 becomes 121 by 31.
    button->setMinimumSize(81 * logicalDpiX() / 96, 21 * logicalDpiY() / 96);
    button->setAutoDefault(false);
    buttons->addWidget(button);
  }
  buttons->addStretch();
  outer->addWidget(buttonRow_);
  connect(btnAdd_, &QPushButton::clicked, this, &TTableForm::BtnAddClick);
  connect(btnIns_, &QPushButton::clicked, this, &TTableForm::BtnInsClick);
  connect(btnDel_, &QPushButton::clicked, this, &TTableForm::BtnDelClick);

  lblComments_ = new QLabel(MessageText(ToQ(table.Comments)), this);
  lblComments_->setObjectName(QStringLiteral("lblComments"));
  lblComments_->setVisible(!table.Comments.empty());
  outer->addWidget(lblComments_);
  imgHelp_ = new QLabel(this);
  imgHelp_->setObjectName(QStringLiteral("imgHelp"));
  const QPixmap picture = DialogPicture(ToQ(table.HelpPicture));
  imgHelp_->setPixmap(picture);
  // Shown only when a picture is named and it loads.
  imgHelp_->setVisible(!table.HelpPicture.empty() && !picture.isNull());
  outer->addWidget(imgHelp_);

  // At most kMaxShownRows rows are shown at first; the others are reached with the scroll bar.
  shownRows_ = std::min(table.RowCount(), kMaxShownRows);
  table.InstallHooks(*this);
  Rebuild();
}

TTableForm::~TTableForm() {
  // Removes the hooks only if they are still this window's, so another window's hooks on the same
  // table are kept.
  if (table_ && table_->Hooks() == this) table_->RemoveHooks();
}

QWidget* TTableForm::CellControl(int dataRow, int gridColumn) const { return grid_->cellWidget(dataRow, gridColumn); }

void TTableForm::ShowEntryError(const QString& text) { Prompts().Information(this, text); }

bool TTableForm::CommitCell(int gridRow, int gridColumn) {
  // With no table, or a discarded window, nothing is written and the cursor may move.
  if (!table_ || discarded_) return true;
  // The row-number column and rows outside the table have nothing to commit.
  if (gridColumn <= 0 || gridRow < 0 || gridRow >= table_->RowCount()) return true;
  TColumn& column = table_->VisibleColumn(gridColumn - 1);
  const QTableWidgetItem* item = grid_->item(gridRow, gridColumn);
  const std::string text = item ? ToStd(item->text()) : std::string();
  // A cell left as shown keeps its value in full, not the value of its
  // shorter text.
  if (!column.UsesControls() && text == column.GetText(gridRow)) return true;
  table_->SetChanged(true);
  // Control columns take their values through their own signals, so only the changed flag is set
  // here.
  if (column.UsesControls()) return true;
  try {
    column.SetText(gridRow, text);
  } catch (const EEntryError& error) {
    // The false result makes the caller keep the cursor, or the editor, on this cell.
    ShowEntryError(ToQ(error.what()));
    return false;
  }
  // Every text cell is shown again from the table after a write, not only the one written.
  RefreshTextCells();
  return true;
}

bool TTableForm::CommitCurrentCell() {
  if (!table_) return true;
  // The open editor is closed first, so that its text is in the item that CommitCell reads.
  grid_->FinishEditing();
  const bool committed = CommitCell(grid_->currentRow(), grid_->currentColumn());
  if (!committed) {
    // The editor is opened again so that the refused entry can be corrected; callers such as the
    // row buttons stop.
    grid_->setFocus();
    grid_->editItem(grid_->currentItem());
  }
  return committed;
}

void TTableForm::RefreshTextCells() {
  if (!table_) return;
  for (int k = 0; k < table_->VisibleColumnCount(); ++k) {
    if (table_->VisibleColumn(k).UsesControls()) continue;
    for (int row = 0; row < table_->RowCount(); ++row) ShowCell(k, row);
  }
}

void TTableForm::ShowCell(int visibleColumn, int row) {
  TColumn& column = table_->VisibleColumn(visibleColumn);
  const int gridColumn = visibleColumn + 1;
  // Rows beyond the grid's rows are ignored.
  if (row >= grid_->rowCount()) return;
  if (column.UsesControls()) {
    QWidget* control = grid_->cellWidget(row, gridColumn);
    if (auto* combo = qobject_cast<QComboBox*>(control)) {
      const QSignalBlocker block(combo);
      // Choice values start at 1 and box indexes at 0, so value 1 selects the first item; the
      // blocker keeps this change from emitting signals.
      combo->setCurrentIndex(column.GetInteger(row) - 1);
    } else if (auto* button = qobject_cast<QPushButton*>(control)) {
      if (auto* link = dynamic_cast<TTableColumn*>(&column)) button->setText(ToQ(link->ButtonCaption(row)));
    }
    return;
  }
  QTableWidgetItem* item = grid_->item(row, gridColumn);
  if (!item) {
    // Items are created on first use.
    item = new QTableWidgetItem;
    grid_->setItem(row, gridColumn, item);
  }
  item->setText(ToQ(column.GetText(row)));
}

void TTableForm::BuildControls(int gridColumn) {
  TColumn& column = table_->VisibleColumn(gridColumn - 1);
  const QString tip = ToQ(ColumnTip(column));
  // The column binds one control per row to this window: the controls of a
  // window shown before are let go first.
  column.FreeControls();
  if (table_->RowCount() > 0) column.AllocateControls(this, 0, table_->RowCount());
  for (int i = 0; i < column.ControlCount(); ++i) {
    // ControlRow gives the grid row of control i.
    const int row = column.ControlRow(i);
    auto* placeholder = new QTableWidgetItem;
    // Only enabled, not editable, so typing in the cell does not open a text editor under the
    // control.
    placeholder->setFlags(Qt::ItemIsEnabled);
    grid_->setItem(row, gridColumn, placeholder);
    if (auto* choice = dynamic_cast<TEnumColumn*>(&column)) {
      auto* combo = new TChoiceBox;
      combo->setFocusPolicy(Qt::StrongFocus);
      for (const std::string& each : choice->Choices()) combo->addItem(ToQ(each));
      combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
      combo->setCurrentIndex(choice->ComboItem(i));
      combo->setToolTip(tip);
      // activated is emitted only on a user's choice, so the index set in ShowCell does not mark
      // the table changed.
      connect(combo, qOverload<int>(&QComboBox::activated), this, [this, choice, i](int index) {
        if (!table_) return;
        table_->SetChanged(true);
        choice->ComboChanged(i, index);
      });
      combo->Entered = [this, choice, i] {
        if (table_) choice->ComboEntered(i);
      };
      grid_->setCellWidget(row, gridColumn, combo);
    } else if (auto* link = dynamic_cast<TTableColumn*>(&column)) {
      auto* button = new QPushButton(ToQ(link->ButtonText(i)));
      button->setAutoDefault(false);
      button->setToolTip(tip);
      connect(button, &QPushButton::clicked, this, [this, link, i] {
        // The cell being edited is committed before the button acts; a refused entry stops the
        // click.
        if (!table_ || !CommitCurrentCell()) return;
        link->ButtonClicked(i);
      });
      grid_->setCellWidget(row, gridColumn, button);
    }
  }
}

void TTableForm::Rebuild() {
  if (!table_) return;
  TGridTable& table = *table_;
  const int columns = table.VisibleColumnCount();
  // shownRows_ shrinks with the table here, but it grows only through ResetShownRows or the row
  // buttons.
  shownRows_ = std::min(shownRows_, table.RowCount());
  // The grid's signals are held while it is refilled.
  const QSignalBlocker block(grid_);
  // Clearing removes the items and the cell controls of the last build.
  grid_->clear();
  grid_->setRowCount(table.RowCount());
  grid_->setColumnCount(columns + 1);

  const QFontMetrics metrics(grid_->font());
  TCanvasMetrics canvas;
  canvas.pixelsPerInch = logicalDpiX();
  canvas.textWidth = [&metrics](const std::string& text) { return metrics.horizontalAdvance(ToQ(text)); };

  QStringList headers;
  headers << ToQ(table.TopLeft);
  // The row-number column is at least a third of an inch wide, for example 32 pixels at 96 dpi.
  grid_->setColumnWidth(0, std::max(metrics.horizontalAdvance(ToQ(table.TopLeft + "  ")), canvas.pixelsPerInch / 3));
  for (int row = 0; row < table.RowCount(); ++row) {
    // Rows are numbered by group: with RowGroup 2, rows 0 and 1 are labelled 1, and rows 2 and 3
    // are labelled 2.
    auto* label = new QTableWidgetItem(QString::number(row / table.RowGroup() + 1));
    label->setFlags(Qt::ItemIsEnabled);
    label->setBackground(palette().button());
    grid_->setItem(row, 0, label);
  }
  // Headers (drawn in the header's own, often bold, font) and choice boxes
  // are never cut off: a column is at least as wide as they need.
  QFont headerFont = grid_->horizontalHeader()->font();
  headerFont.setBold(true);
  const QFontMetrics headerMetrics(headerFont);
  // Both header margins plus 8 pixels are added to each caption line's width.
  const int headerPadding = 2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, grid_) + 8;
  for (int k = 0; k < columns; ++k) {
    TColumn& column = table.VisibleColumn(k);
    const QString caption = CaptionText(column);
    headers << caption;
    int width = column.Width(canvas);
    for (const QString& line : caption.split(QLatin1Char('\n')))
      width = std::max(width, headerMetrics.horizontalAdvance(line) + headerPadding);
    if (column.UsesControls()) {
      // Controls are built before the width is taken, so that their size hints can widen the
      // column.
      BuildControls(k + 1);
      for (int row = 0; row < table.RowCount(); ++row)
        if (QWidget* control = grid_->cellWidget(row, k + 1)) width = std::max(width, control->sizeHint().width());
    } else {
      for (int row = 0; row < table.RowCount(); ++row) ShowCell(k, row);
    }
    grid_->setColumnWidth(k + 1, width);
  }
  grid_->setHorizontalHeaderLabels(headers);
  // Each header tells what its column holds, in which unit and range.
  for (int k = 0; k < columns; ++k)
    if (QTableWidgetItem* header = grid_->horizontalHeaderItem(k + 1))
      header->setToolTip(ToQ(ColumnTip(table.VisibleColumn(k))));

  // The row buttons and their row are shown or hidden together, and their enabled state follows
  // the table's limits.
  btnAdd_->setVisible(table.RowButtonsVisible());
  btnIns_->setVisible(table.RowButtonsVisible());
  btnDel_->setVisible(table.RowButtonsVisible());
  buttonRow_->setVisible(table.RowButtonsVisible());
  btnAdd_->setEnabled(table.CanAddRows());
  btnIns_->setEnabled(table.CanAddRows());
  btnDel_->setEnabled(table.CanDeleteRows());
  Layout();
  // Subclasses refresh what depends on the grid, such as the chart, after the layout is done.
  Rebuilt();
}

void TTableForm::ResetShownRows() {
  if (table_) shownRows_ = std::min(table_->RowCount(), kMaxShownRows);
}

int TTableForm::RowHeight() const {
  // With no rows, the header's default section size is used instead.
  return grid_->rowCount() > 0 ? grid_->rowHeight(0) : grid_->verticalHeader()->defaultSectionSize();
}

int TTableForm::GridWidthFor(int columns, bool verticalBar) const {
  // Each column adds its width and one pixel for the grid line. Columns 40, 80 and 80 with a frame
  // of 1 and no bar give 3 + 41 + 81 + 81 + 2 = 208.
  int width = 3 + grid_->columnWidth(0) + 1;
  for (int c = 1; c <= columns && c < grid_->columnCount(); ++c) width += grid_->columnWidth(c) + 1;
  if (verticalBar) width += grid_->verticalScrollBar()->sizeHint().width();
  return width + 2 * grid_->frameWidth();
}

int TTableForm::GridHeightFor(int rows, bool horizontalBar) const {
  // The height is the header plus whole rows, the frame and 2 pixels.
  int height = grid_->horizontalHeader()->sizeHint().height() + RowHeight() * rows + 2 * grid_->frameWidth() + 2;
  if (horizontalBar) height += grid_->horizontalScrollBar()->sizeHint().height();
  return height;
}

void TTableForm::Layout() {
  if (!table_) return;
  // Rows are sized first, because RowHeight reads the height of row 0.
  grid_->resizeRowsToContents();
  const int dataColumns = grid_->columnCount() - 1;
  // A count of 0, or one above the columns there are, means all columns are shown.
  if (shownColumns_ <= 0 || shownColumns_ > dataColumns) shownColumns_ = dataColumns;
  // A vertical scroll bar is shown exactly when some rows are hidden.
  const bool verticalBar = shownRows_ < grid_->rowCount();
  const bool horizontalBar = shownColumns_ < dataColumns;
  grid_->SetPreferredSize(QSize(GridWidthFor(shownColumns_, verticalBar), GridHeightFor(shownRows_, horizontalBar)));
  grid_->resize(grid_->sizeHint());
  // The window adjusts after control returns to the event loop, once the grid's new size hint is
  // in effect; this is skipped while snapping, since resizeEvent schedules its own adjustment.
  if (!snapping_) QTimer::singleShot(0, this, [this] { AdjustWindowSize(); });
}

void TTableForm::SnapToSize(const QSize& proposed) {
  if (!table_ || grid_->columnCount() < 2) return;
  // Room for the grid: the proposed size less everything around the grid.
  const int chromeWidth = std::max(0, width() - grid_->width());
  const int chromeHeight = std::max(0, height() - grid_->height());
  const int roomWidth = proposed.width() - chromeWidth;
  const int roomHeight = proposed.height() - chromeHeight;
  const int dataColumns = grid_->columnCount() - 1;
  const int dataRows = grid_->rowCount();
  int rows = dataRows;
  while (rows > 1 && GridHeightFor(rows, false) > roomHeight) --rows;
  const bool verticalBar = rows < dataRows;
  int columns = dataColumns;
  while (columns > 1 && GridWidthFor(columns, verticalBar) > roomWidth) --columns;
  if (columns < dataColumns)
    while (rows > 1 && GridHeightFor(rows, true) > roomHeight) --rows;
  // An unchanged count skips Layout, so the resize does not start another round.
  if (rows == shownRows_ && columns == shownColumns_) return;
  shownRows_ = rows;
  shownColumns_ = columns;
  Layout();
}

void TTableForm::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Scroll bar and header measures are final once the window is polished.
  Layout();
}

void TTableForm::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // snapping_ keeps the resizes caused by adjustSize from snapping again.
  if (snapping_ || !isVisible() || !table_) return;
  snapping_ = true;
  SnapToSize(event->size());
  snapping_ = false;
  // The window takes the size of whole rows and columns.
  QTimer::singleShot(0, this, [this] { AdjustWindowSize(); });
}

void TTableForm::AdjustWindowSize() {
  snapping_ = true;
  adjustSize();
  // The parent is adjusted too, so that a frame holding the window follows its size.
  if (QWidget* frame = parentWidget()) frame->adjustSize();
  snapping_ = false;
}

void TTableForm::MoveOnEnter() {
  const int rows = grid_->rowCount();
  const int columns = grid_->columnCount();
  // With no rows, or no data columns, there is nowhere to move.
  if (rows == 0 || columns < 2) return;
  int row = grid_->currentRow();
  // From the row-number column, or with no cursor, the move starts at column 1.
  int column = std::max(1, grid_->currentColumn());
  if (row + 1 < rows) {
    ++row;
  } else {
    // On to the next column that takes typed entries.
    row = 0;
    // From the last row, the cursor goes to row 0 of the next text column, wrapping to column 1:
    // with 3 data columns it goes from column 3 to column 1. The loop tries at most one round of
    // columns.
    for (int step = 0; step < columns; ++step) {
      column = column + 1 < columns ? column + 1 : 1;
      if (!table_ || !table_->VisibleColumn(column - 1).UsesControls()) break;
    }
  }
  grid_->setCurrentCell(row, column);
}

// ---------------------------------------------------------------- hooks

void TTableForm::TableChanged() { Rebuild(); }

void TTableForm::CellChanged(int column, int row) {
  if (!table_) return;
  // Table column indexes are turned into grid positions; a hidden column gives -1 and is ignored.
  const int visible = table_->VisiblePositionOf(table_->Column(column));
  if (visible < 0) return;
  ShowCell(visible, row);
  // Subclasses are told about the changed value, so the chart follows the edits.
  Rebuilt();
}

void TTableForm::FocusCell(int column, int row) {
  if (!table_) return;
  const int visible = table_->VisiblePositionOf(table_->Column(column));
  // A hidden column gets no cursor.
  if (visible < 0) return;
  const QSignalBlocker block(grid_);
  grid_->setCurrentCell(row, visible + 1);
}

void TTableForm::RowObjectChanged(int column, int row) { CellChanged(column, row); }

void TTableForm::CaptionChanged() {
  if (table_) setWindowTitle(ToQ(table_->WindowTitle()));
}

void TTableForm::TableDestroyed() {
  // Clearing the pointer makes the later hook calls and closeEvent leave the destroyed table
  // alone.
  table_ = nullptr;
  emit closeRequested();
}

void TTableForm::DiscardChild() {
  // With discarded_ set, closeEvent and CommitCell no longer commit anything.
  discarded_ = true;
  if (table_ && table_->Hooks() == this) table_->RemoveHooks();
  table_ = nullptr;
  emit closeRequested();
}

// ---------------------------------------------------------------- rows

void TTableForm::BtnAddClick() {
  // The cell being edited is committed first; a refused entry cancels the button.
  if (!table_ || !CommitCurrentCell()) return;
  TGridTable& table = *table_;
  // With the hooks removed, adding rows does not rebuild the window for each change. The hooks go
  // back and the grid is rebuilt once, also when AddRows throws, before the exception is passed
  // on.
  table.RemoveHooks();
  try {
    // When all rows are shown, one more row group is shown too, up to kMaxShownRows: 4 rows with
    // RowGroup 2 give 6.
    if (shownRows_ == table.RowCount()) shownRows_ = std::min(table.RowCount() + table.RowGroup(), kMaxShownRows);
    table.AddRows();
  } catch (...) {
    table.SetChanged(true);
    table.InstallHooks(*this);
    Rebuild();
    throw;
  }
  table.SetChanged(true);
  table.InstallHooks(*this);
  Rebuild();
  grid_->scrollToBottom();
}

void TTableForm::BtnInsClick() {
  if (!table_ || !CommitCurrentCell()) return;
  const int row = grid_->currentRow();
  // currentRow is -1 when the grid has no cursor.
  if (row < 0 || row >= table_->RowCount()) {
    Prompts().Information(this, QStringLiteral("Grid.Row not in valid range"));
    return;
  }
  table_->SetChanged(true);
  if (shownRows_ == table_->RowCount()) shownRows_ = std::min(shownRows_ + table_->RowGroup(), kMaxShownRows);
  table_->InsertRows(row);
}

void TTableForm::BtnDelClick() {
  if (!table_ || !CommitCurrentCell()) return;
  const int row = grid_->currentRow();
  if (row < 0 || row >= table_->RowCount()) {
    Prompts().Information(this, QStringLiteral("Grid.Row not in valid range"));
    return;
  }
  table_->SetChanged(true);
  table_->DeleteRows(row);
}

void TTableForm::closeEvent(QCloseEvent* event) {
  if (!discarded_ && table_ && !CommitCurrentCell()) {
    // A refused entry keeps the window open so that it can be corrected.
    event->ignore();
    return;
  }
  if (table_ && table_->Hooks() == this) table_->RemoveHooks();
  // Cleared so that nothing touches the table after the window has closed.
  table_ = nullptr;
  event->accept();
}

}  // namespace dorvik
