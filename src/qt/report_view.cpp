#include "qt/report_view.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include "qt/report_list_model.h"

namespace qz::qt {

ReportView::ReportView(QWidget* parent) : QTreeView(parent) {
  setRootIsDecorated(false);
  setItemsExpandable(false);
  setExpandsOnDoubleClick(false);
  setUniformRowHeights(true);
  setAllColumnsShowFocus(true);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSortingEnabled(false);  // sorting is an action of its own, on the core list

  QHeaderView* head = header();
  head->setStretchLastSection(false);  // the widths are the designed ones, not the view's
  head->setSectionsMovable(false);
  head->setSectionsClickable(true);
  head->setSortIndicatorShown(false);
  head->setMinimumSectionSize(1);
  head->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  connect(head, &QHeaderView::sectionClicked, this, &ReportView::headerClicked);
}

void ReportView::Bind(ReportList& list) {
  Q_ASSERT(!model_);  // a view shows one list for its whole life
  model_ = new ReportListModel(list, this);
  setModel(model_);

  for (int c = 0; c < list.ColumnCount(); ++c) header()->resizeSection(c, list.Columns()[static_cast<size_t>(c)].width);

  connect(model_, &ReportListModel::rowsRestructured, this, [this] { ShowCurrentRow(model_->currentRow()); });
  connect(model_, &ReportListModel::currentRowChanged, this, &ReportView::ShowCurrentRow);
  connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &ReportView::TakeUserSelection);
  ShowCurrentRow(list.CurrentRow());
}

int ReportView::SelectedRow() const {
  if (!selectionModel()) return -1;
  const QModelIndexList rows = selectionModel()->selectedRows();
  return rows.isEmpty() ? -1 : rows.first().row();
}

void ReportView::ShowCurrentRow(int row) {
  if (!model_ || row == SelectedRow()) return;
  followingCore_ = true;
  if (row < 0) {
    selectionModel()->clearSelection();
    selectionModel()->clearCurrentIndex();
  } else {
    selectionModel()->setCurrentIndex(model_->index(row, 0),
                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  }
  followingCore_ = false;
}

void ReportView::TakeUserSelection() {
  // While rows come and go, Qt moves or drops the selection on its own; the
  // core has already set its current row, which is applied afterwards.
  if (followingCore_ || !model_ || model_->restructuring()) return;
  if (locked_) {
    ShowCurrentRow(model_->currentRow());
    return;
  }
  const int row = SelectedRow();
  if (row != model_->list().CurrentRow()) model_->list().SetCurrentRow(row);
}

void ReportView::SetLocked(bool locked) {
  locked_ = locked;
  header()->setSectionsClickable(!locked);
}

bool ReportView::event(QEvent* event) {
  const bool handled = QTreeView::event(event);
  // The style marks the focus on the current row only, so an empty list or
  // one without a current row would take the focus unseen. Its frame then
  // shows the focus instead, in the colour an edit box's frame takes.
  if (event->type() == QEvent::Paint && hasFocus() && frameWidth() > 0) {
    QPainter painter(this);
    QColor ring = palette().color(QPalette::Highlight);
    painter.setPen(ring.darker(125));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
  }
  return handled;
}

void ReportView::focusInEvent(QFocusEvent* event) {
  QTreeView::focusInEvent(event);
  update();  // the frame
}

void ReportView::focusOutEvent(QFocusEvent* event) {
  QTreeView::focusOutEvent(event);
  update();
}

void ReportView::mousePressEvent(QMouseEvent* event) {
  if (locked_) return event->ignore();
  QTreeView::mousePressEvent(event);
}

void ReportView::mouseReleaseEvent(QMouseEvent* event) {
  if (locked_) return event->ignore();
  QTreeView::mouseReleaseEvent(event);
}

void ReportView::mouseMoveEvent(QMouseEvent* event) {
  if (locked_) return event->ignore();
  QTreeView::mouseMoveEvent(event);
}

void ReportView::keyPressEvent(QKeyEvent* event) {
  // Keys that only scroll still scroll; none moves the selection.
  if (locked_) {
    switch (event->key()) {
      case Qt::Key_PageUp:
      case Qt::Key_PageDown:
        verticalScrollBar()->triggerAction(event->key() == Qt::Key_PageUp ? QAbstractSlider::SliderPageStepSub
                                                                          : QAbstractSlider::SliderPageStepAdd);
        break;
      default:
        break;
    }
    return event->ignore();
  }
  QTreeView::keyPressEvent(event);
}

void ReportView::mouseDoubleClickEvent(QMouseEvent* event) {
  if (locked_) return event->ignore();
  QTreeView::mouseDoubleClickEvent(event);
  if (event->button() == Qt::LeftButton) emit listDoubleClicked();
}

}  // namespace qz::qt
