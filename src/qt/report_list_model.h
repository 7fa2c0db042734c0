#pragma once
// A Qt table model over one qz::ReportList. The rows live in the core list,
// which the actions change directly; this adapter observes the list and turns
// each change into the model signal a view needs. It keeps its own row count
// so that rowCount() always agrees with the signals already sent.

#include <QAbstractTableModel>

#include "platform/report_list.h"

namespace qz::qt {

class ReportListModel : public QAbstractTableModel, private ReportListObserver {
  Q_OBJECT

 public:
  // Becomes the list's observer until destroyed; the list must outlive it.
  explicit ReportListModel(ReportList& list, QObject* parent = nullptr);
  ~ReportListModel() override;

  ReportList& list() const { return list_; }
  // True from the first to the last signal of a row insertion, removal or
  // reset: the core has changed already, the views not yet.
  bool restructuring() const { return restructuring_; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

 signals:
  // The core list's current row changed (-1: none).
  void currentRowChanged(int row);
  // Rows were inserted, removed or reset and the views know it: a view
  // re-applies the current row.
  void rowsRestructured();

 private:
  void RowsReset() override;
  void RowInserted(int row) override;
  void RowRemoved(int row) override;
  void CellChanged(int row, int column) override;
  void CurrentRowChanged(int row) override;

  ReportList& list_;
  int rows_ = 0;
  bool restructuring_ = false;
};

}  // namespace qz::qt
