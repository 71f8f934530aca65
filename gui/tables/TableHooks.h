#pragma once
// The connection between a table and its editing window, without any window
// toolkit: the window installs a TTableWindowHooks on the table while it is
// open; the program installs a TTableWindowFactory on each table registry so
// that tables (and the row buttons of link columns) can open windows.
namespace dorvik {

class TGridTable;

class TTableWindowHooks {
 public:
  virtual ~TTableWindowHooks() = default;
  // Rows added, inserted or deleted, units switched, columns attached.
  virtual void TableChanged() = 0;
  // One cell (column position among all columns, row) holds a new value.
  virtual void CellChanged(int column, int row) = 0;
  // A control in a cell took the input focus: move the cursor to that cell.
  virtual void FocusCell(int /*column*/, int /*row*/) {}
  // The object of a link column's row was created anew or renumbered: the
  // button showing the row renews its caption.
  virtual void RowObjectChanged(int /*column*/, int /*row*/) {}
  // `Number` changed: the window renews its title.
  virtual void CaptionChanged() {}
  // The table is being destroyed: the window lets go of it.
  virtual void TableDestroyed() {}
  // Whether the window was shown modally (sub-table windows follow it).
  virtual bool IsModal() const { return false; }
};

class TTableWindowFactory {
 public:
  virtual ~TTableWindowFactory() = default;
  // Opens the table's editing window without blocking (creating it if none
  // exists), or shows it modally.
  virtual void Show(TGridTable& table) = 0;
  virtual void ShowModal(TGridTable& table) = 0;
  // Frees the table's editing window, if any.
  virtual void Close(TGridTable& table) = 0;
};

}  // namespace dorvik
