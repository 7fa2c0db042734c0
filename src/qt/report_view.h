#pragma once
// A report list on the screen: a header with fixed column widths, one
// selected row, nothing editable. It is a view over a core qz::ReportList:
// the list's current row becomes the selected row, and a row the user selects
// becomes the list's current row.

#include <QTreeView>

#include "platform/report_list.h"

namespace qz::qt {

class ReportListModel;

class ReportView : public QTreeView {
  Q_OBJECT

 public:
  explicit ReportView(QWidget* parent = nullptr);

  // Shows `list` (which must outlive this view): its columns with their
  // widths, its rows and its current row. Called once.
  void Bind(ReportList& list);
  ReportListModel* reportModel() const { return model_; }

  // The selected row, -1 when none.
  int SelectedRow() const;

  // While an action runs the list takes no clicks or keys that would select
  // a row or start a handler: the rows belong to the action. Scrolling works.
  void SetLocked(bool locked);
  bool Locked() const { return locked_; }

 signals:
  void headerClicked(int column);
  // A double-click with the left button anywhere in the list, as the report
  // list reports it: the handler reads the current row itself.
  void listDoubleClicked();

 protected:
  bool event(QEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void ShowCurrentRow(int row);
  void TakeUserSelection();

  ReportListModel* model_ = nullptr;
  // Set while the view applies the core's current row, so the selection
  // change it makes is not sent back to the core.
  bool followingCore_ = false;
  bool locked_ = false;
};

}  // namespace qz::qt
