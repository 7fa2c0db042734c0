#pragma once
// A tab control whose pages cover the whole control, tab strip included, so a
// control placed on a page at (left, top) sits at (left, top) of the tab
// control itself, as the window's layout gives the places. The tab strip lies
// above the pages; each page's controls start below it. Only the selected
// page shows.

#include <QWidget>

class QTabBar;

namespace qz::qt {

class TabControl : public QWidget {
  Q_OBJECT

 public:
  explicit TabControl(QWidget* parent = nullptr);

  // A new, empty page with its tab title, at the end.
  QWidget* AddPage(const QString& title);

  int count() const;
  QWidget* page(int index) const;
  QString tabText(int index) const;
  int currentIndex() const;
  void setCurrentIndex(int index);
  QTabBar* tabBar() const { return tabs_; }

 signals:
  void currentChanged(int index);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void ShowPage(int index);
  void PlaceChildren();

  QTabBar* tabs_;
  QList<QWidget*> pages_;
};

}  // namespace qz::qt
