// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The macro manager's event list: one row per event of the macro (its caption, its data as
// the key code plus 256 for a press, its state picture), one column as wide as the list, no
// header, no border, read-only. The recorder inserts into it and scrolls it through
// RecorderEventList; the manager fills it from a macro and reads the events back.

#include <QTreeWidget>

#include <functional>
#include <vector>

#include "macros/macro_recorder.h"
#include "profiles/profile_record.h"

namespace quelvard {

class QtEventList : public QTreeWidget, public RecorderEventList {
public:
    explicit QtEventList(QWidget* parent);

    // Cleared, then one row per event of f in order (events that are neither keys nor mouse
    // buttons get none), scrolled to the end.
    void Fill(const TButtonFunction& f);
    // The rows' data in order.
    std::vector<int> Data() const;
    void RemoveAt(int index);
    // The selected row, or -1.
    int SelectedIndex() const;
    // Runs at a right-button press on the list, after the row under it is selected, with
    // the press's position on the screen.
    std::function<void(QPoint globalPos)> OnRightPress;

    // RecorderEventList
    int Count() const override;
    void Insert(int index, std::string_view caption, int data, int stateImage) override;
    void SelectAndFocus(int index) override;
    int ItemTop(int index) const override;
    int TopItemTop() const override;
    int Height() const override;
    void ScrollBy(int dy) override;
    void ScrollToEnd() override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
};

}  // namespace quelvard
