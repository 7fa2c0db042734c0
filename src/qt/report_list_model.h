#pragma once
// A Qt table model over one qz::ReportList. The rows live in the core list,
// which the actions change directly, possibly on their worker thread; this
// adapter observes the list and keeps a copy of its texts on the
// user-interface thread, so a view never reads the core list while an
// action writes it. Each change reaches the copy in the order it was made.

#include <QAbstractTableModel>
#include <QStringList>
#include <QVector>

#include "platform/report_list.h"

namespace qz::qt {

class ReportListModel : public QAbstractTableModel, private ReportListObserver {
  Q_OBJECT

 public:
  // Becomes the list's observer until destroyed; the list must outlive it.
  explicit ReportListModel(ReportList& list, QObject* parent = nullptr);
  ~ReportListModel() override;

  // The core list. Only the user-interface thread while no action runs may
  // touch it.
  ReportList& list() const { return list_; }
  // The list's current row as the copy knows it (-1: none).
  int currentRow() const { return current_; }
  // True from the first to the last signal of a row insertion, removal or
  // reset: the copy has changed already, the views not yet.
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
  QStringList RowTexts(int row) const;
  // Runs `change` on the user-interface thread: at once there, queued in
  // order from a worker.
  void Apply(std::function<void()> change);

  void RowsReset() override;
  void RowInserted(int row) override;
  void RowRemoved(int row) override;
  void CellChanged(int row, int column) override;
  void CurrentRowChanged(int row) override;

  void ApplyReset(QVector<QStringList> rows, int current);
  void ApplyInsert(int row, QStringList texts, int current);
  void ApplyRemove(int row, int current);

  ReportList& list_;
  QVector<QStringList> rows_;  // the screen texts of every row
  int current_ = -1;
  bool restructuring_ = false;
};

}  // namespace qz::qt
