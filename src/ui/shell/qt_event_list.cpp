// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/shell/qt_event_list.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>

#include <algorithm>

#include "macros/macro_event_item.h"
#include "ui/shell/macro_state_pictures.h"

namespace quelvard {
namespace {

// Each row's event data sits under this role of column 0; Insert writes it and Data reads it back.
constexpr int kDataRole = Qt::UserRole;

}  // namespace

QtEventList::QtEventList(QWidget* parent) : QTreeWidget(parent) {
    setColumnCount(1);
    setHeaderHidden(true);
    setRootIsDecorated(false);
    setIndentation(0);
    setFrameShape(QFrame::NoFrame);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformRowHeights(true);
    setIconSize(QSize(kStatePictureSize, kStatePictureSize));
    // Pixel scrolling: the recorder moves the list by pixels.
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // No horizontal scrolling: resizeEvent keeps the single column exactly as wide as the
    // viewport.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::StrongFocus);
}

void QtEventList::Fill(const TButtonFunction& f) {
    // Painting is off while the rows are rebuilt, so the list repaints once; it then scrolls to
    // the last event.
    setUpdatesEnabled(false);
    clear();
    // At most kMaxEvents rows, even when EventCount is larger. An event for which EventItemOf
    // gives nothing adds no row, so row numbers can fall behind event numbers.
    for (int i = 0; i < f.EventCount && i < kMaxEvents; ++i) {
        if (const std::optional<MacroEventItem> item = EventItemOf(f, i))
            Insert(Count(), item->Caption, item->Data, item->StatePicture);
    }
    setUpdatesEnabled(true);
    ScrollToEnd();
}

std::vector<int> QtEventList::Data() const {
    std::vector<int> data;
    for (int i = 0; i < Count(); ++i) data.push_back(topLevelItem(i)->data(0, kDataRole).toInt());
    return data;
}

void QtEventList::RemoveAt(int index) {
    // An index out of range does nothing. The taken item is deleted here because the tree no
    // longer owns it.
    if (index >= 0 && index < Count()) delete takeTopLevelItem(index);
}

int QtEventList::SelectedIndex() const {
    const QList<QTreeWidgetItem*> selected = selectedItems();
    // -1 with nothing selected; with single selection the front item is the only selected one.
    return selected.isEmpty() ? -1 : indexOfTopLevelItem(selected.front());
}

int QtEventList::Count() const { return topLevelItemCount(); }

void QtEventList::Insert(int index, std::string_view caption, int data, int stateImage) {
    auto* item = new QTreeWidgetItem;
    item->setText(0, QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())));
    item->setData(0, kDataRole, data);
    item->setIcon(0, QIcon(MacroStatePixmap(stateImage)));
    // The index is clamped to 0..Count(), so -5 inserts at the top and any index past the end
    // appends.
    insertTopLevelItem(std::clamp(index, 0, Count()), item);
}

void QtEventList::SelectAndFocus(int index) {
    if (QTreeWidgetItem* item = topLevelItem(index)) {
        setCurrentItem(item);
        item->setSelected(true);
    }
}

int QtEventList::ItemTop(int index) const {
    const QTreeWidgetItem* item = topLevelItem(index);
    // A missing row counts as top 0.
    return item != nullptr ? visualItemRect(item).top() : 0;
}

int QtEventList::TopItemTop() const {
    // The row at the viewport's top-left corner; 0 when no row is there. With pixel scrolling its
    // top is negative while that row is partly scrolled out.
    const QTreeWidgetItem* top = itemAt(QPoint(0, 0));
    return top != nullptr ? visualItemRect(top).top() : 0;
}

int QtEventList::Height() const { return viewport()->height(); }

void QtEventList::ScrollBy(int dy) {
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(verticalScrollBar()->value() + dy);
}

void QtEventList::ScrollToEnd() { scrollToBottom(); }

void QtEventList::mousePressEvent(QMouseEvent* event) {
    // The base handler runs first, so the row under the press is already selected when
    // OnRightPress gets the screen position.
    QTreeWidget::mousePressEvent(event);
    if (event->button() == Qt::RightButton && OnRightPress) OnRightPress(event->globalPosition().toPoint());
}

void QtEventList::resizeEvent(QResizeEvent* event) {
    QTreeWidget::resizeEvent(event);
    setColumnWidth(0, viewport()->width());
}

}  // namespace quelvard
