// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The macro manager's event list: one row per event of the macro (its caption, its data as
// the key code plus 256 for a press, its state picture), one column as wide as the list, no
// header, no border, read-only. The recorder inserts into it and scrolls it through
// RecorderEventList; the manager fills it from a macro and reads the events back
// (MacroEventList).

#include <QTreeWidget>

#include <functional>
#include <vector>

#include "profiles/profile_record.h"
#include "ui/dialogs/macro_event_list.h"

namespace quelvard {

class QtEventList : public QTreeWidget, public MacroEventList {
public:
    explicit QtEventList(QWidget* parent);

    // MacroEventList
    void Fill(const TButtonFunction& f) override;
    std::vector<int> Data() const override;
    void RemoveAt(int index) override;
    int SelectedIndex() const override;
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
