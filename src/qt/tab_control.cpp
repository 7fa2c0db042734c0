#include "qt/tab_control.h"

#include <QEvent>
#include <QPainter>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>

namespace qz::qt {

TabControl::TabControl(QWidget* parent) : QWidget(parent), tabs_(new QTabBar(this)) {
  tabs_->setDrawBase(false);  // the pane frame below draws the base line
  tabs_->setExpanding(false);
  connect(tabs_, &QTabBar::currentChanged, this, [this](int index) {
    ShowPage(index);
    emit currentChanged(index);
  });
}

QWidget* TabControl::AddPage(const QString& title) {
  auto* page = new QWidget(this);
  // Pages paint nothing themselves, so the pane frame shows through them.
  page->setAutoFillBackground(false);
  pages_.append(page);
  tabs_->addTab(title);
  tabs_->raise();
  PlaceChildren();
  ShowPage(tabs_->currentIndex());
  return page;
}

int TabControl::count() const { return static_cast<int>(pages_.size()); }

QWidget* TabControl::page(int index) const { return index >= 0 && index < count() ? pages_[index] : nullptr; }

QString TabControl::tabText(int index) const { return tabs_->tabText(index); }

int TabControl::currentIndex() const { return tabs_->currentIndex(); }

void TabControl::setCurrentIndex(int index) { tabs_->setCurrentIndex(index); }

void TabControl::ShowPage(int index) {
  for (int i = 0; i < count(); ++i) pages_[i]->setVisible(i == index);
}

void TabControl::PlaceChildren() {
  tabs_->setGeometry(0, 0, tabs_->sizeHint().width(), tabs_->sizeHint().height());
  for (QWidget* page : pages_) page->setGeometry(rect());
}

void TabControl::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  PlaceChildren();
}

void TabControl::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // The tab strip's height follows the font and the style.
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) PlaceChildren();
}

void TabControl::paintEvent(QPaintEvent*) {
  // The pane frame below the tab strip, drawn as the style draws a tab
  // widget's; the selected tab overlaps its top edge.
  QStyleOptionTabWidgetFrame frame;
  frame.initFrom(this);
  frame.shape = QTabBar::RoundedNorth;
  frame.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
  frame.tabBarSize = tabs_->size();
  frame.tabBarRect = tabs_->geometry();
  frame.selectedTabRect = tabs_->tabRect(tabs_->currentIndex());
  const int overlap = style()->pixelMetric(QStyle::PM_TabBarBaseOverlap, nullptr, this);
  frame.rect = rect().adjusted(0, tabs_->height() - overlap, 0, 0);
  QPainter painter(this);
  style()->drawPrimitive(QStyle::PE_FrameTabWidget, &frame, &painter, this);
}

}  // namespace qz::qt
