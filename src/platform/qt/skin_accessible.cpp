// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/skin_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <QWindow>

#include <map>
#include <optional>
#include <string>
#include <utility>

#include "platform/qt/guarded_call.h"
#include "platform/qt/skin_view.h"

namespace quelvard {
namespace {

// Copies the UTF-16 units with the explicit length, so the string ends where the std::u16string
// ends.
QString Text16(const std::u16string& text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// Each skin role maps to a Qt role; a value outside the enum falls back to a push button.
QAccessible::Role QtRole(SkinControlRole role) {
    switch (role) {
        case SkinControlRole::Button:
            return QAccessible::PushButton;
        case SkinControlRole::MenuButton:
            return QAccessible::ButtonMenu;
        case SkinControlRole::CheckBox:
            return QAccessible::CheckBox;
        case SkinControlRole::RadioButton:
            return QAccessible::RadioButton;
        case SkinControlRole::Slider:
            return QAccessible::Slider;
        case SkinControlRole::SpinBox:
            return QAccessible::SpinBox;
        case SkinControlRole::ProgressBar:
            return QAccessible::ProgressBar;
        case SkinControlRole::PageTab:
            return QAccessible::PageTab;
        case SkinControlRole::Label:
            return QAccessible::StaticText;
    }
    return QAccessible::PushButton;
}

// Roles that list the press action; sliders, spin boxes, progress bars and labels do not.
bool Pressable(SkinControlRole role) {
    switch (role) {
        case SkinControlRole::Button:
        case SkinControlRole::MenuButton:
        case SkinControlRole::CheckBox:
        case SkinControlRole::RadioButton:
        case SkinControlRole::PageTab:
            return true;
        case SkinControlRole::Slider:
        case SkinControlRole::SpinBox:
        case SkinControlRole::ProgressBar:
        case SkinControlRole::Label:
            return false;
    }
    return false;
}

// Roles that list the increase and decrease actions.
bool Steppable(SkinControlRole role) { return role == SkinControlRole::Slider || role == SkinControlRole::SpinBox; }

// One control of a view, found again by key at every call.
class SkinControlAccessible final : public QAccessibleInterface,
                                    public QAccessibleActionInterface,
                                    public QAccessibleValueInterface {
public:
    // Holds only the view, the input generation and the key; every query describes the control
    // again, so a stale interface answers as invalid instead of showing old data.
    SkinControlAccessible(SkinView* view, unsigned generation, std::string key)
        : view_(view), generation_(generation), key_(std::move(key)) {}

    std::optional<SkinControlInfo> Info() const {
        // Invalid once the view is destroyed or its input is replaced: the generation stamped at
        // creation no longer matches, so an interface made before a rebuild never describes a
        // control of the new input, even under the same key.
        if (view_.isNull() || view_->InputGeneration() != generation_) return std::nullopt;
        const SkinInput& input = view_->Input();
        if (!input.describeControl) return std::nullopt;
        std::optional<SkinControlInfo> info;
        GuardedCall([&] { info = input.describeControl(key_); });
        return info;
    }
    // Checks validity first, so a stale interface never acts on a key that a new input may reuse;
    // false also when the input has no act callback.
    bool Act(SkinAction action) {
        if (!Info()) return false;
        bool done = false;
        // The input may change during the action (a handler may rebuild the skin): a copy.
        const std::function<bool(std::string_view, SkinAction)> act = view_->Input().act;
        if (act) GuardedCall([&] { done = act(key_, action); });
        return done;
    }

    // QAccessibleInterface
    bool isValid() const override { return Info().has_value(); }
    // No QObject backs a control; Qt knows it by the id registered in SkinControlInterface.
    QObject* object() const override { return nullptr; }
    // The top-level window of the view; null once the view is gone.
    QWindow* window() const override { return view_ ? view_->window()->windowHandle() : nullptr; }
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation) const override {
        return {};
    }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    // The parent is the view's own interface, which Factory makes; a stale control reports none.
    QAccessibleInterface* parent() const override {
        return view_ && Info() ? QAccessible::queryAccessibleInterface(view_.data()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    // Controls have no children, so no interface is ever found among them.
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    QString text(QAccessible::Text t) const override {
        const std::optional<SkinControlInfo> info = Info();
        if (!info) return {};
        switch (t) {
            case QAccessible::Name:
                return Text16(info->Name);
            case QAccessible::Value:
                if (!info->HasValue) return {};
                // What the control shows (a DPI value, "37%"), else the number.
                return info->Text.empty() ? QString::number(info->Value) : Text16(info->Text);
            default:
                return {};
        }
    }
    // Texts are read-only here; set requests are ignored.
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        const std::optional<SkinControlInfo> info = Info();
        if (!info) return {};
        const PixelRect& r = info->Rect;
        // Control rectangles are in view coordinates: the top-left is mapped to the screen and the
        // size kept, as accessibility clients expect global rectangles.
        return QRect(view_->mapToGlobal(QPoint(r.left, r.top)), QSize(r.Width(), r.Height()));
    }
    QAccessible::Role role() const override {
        const std::optional<SkinControlInfo> info = Info();
        return info ? QtRole(info->Role) : QAccessible::NoRole;
    }
    // An unknown control is only flagged invalid; every other flag keeps its default.
    QAccessible::State state() const override {
        QAccessible::State s;
        const std::optional<SkinControlInfo> info = Info();
        if (!info) {
            s.invalid = true;
            return s;
        }
        s.disabled = !info->Enabled;
        s.focusable = info->Focusable;
        s.focused = info->Focused;
        // Visibility follows the whole view; a control has none of its own here.
        s.invisible = !view_->isVisible();
        const bool checkable = info->Role == SkinControlRole::CheckBox || info->Role == SkinControlRole::RadioButton;
        s.checkable = checkable;
        s.checked = checkable && info->Checked;
        // Page tabs report the checked field as selection, not as a check state.
        if (info->Role == SkinControlRole::PageTab) {
            s.selectable = true;
            s.selected = info->Checked;
        }
        s.hasPopup = info->Role == SkinControlRole::MenuButton;
        s.readOnly = info->Role == SkinControlRole::ProgressBar || info->Role == SkinControlRole::Label;
        return s;
    }
    // The value interface is offered only while the control has a value, so for one without a
    // value the cast returns null.
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ActionInterface) return static_cast<QAccessibleActionInterface*>(this);
        if (type == QAccessible::ValueInterface) {
            const std::optional<SkinControlInfo> info = Info();
            if (info && info->HasValue) return static_cast<QAccessibleValueInterface*>(this);
        }
        return nullptr;
    }

    // QAccessibleActionInterface
    QStringList actionNames() const override {
        const std::optional<SkinControlInfo> info = Info();
        // A disabled or stale control lists no actions.
        if (!info || !info->Enabled) return {};
        QStringList names;
        if (Pressable(info->Role)) names << pressAction();
        // A check box lists both press and toggle; doAction sends Press for either.
        if (info->Role == SkinControlRole::CheckBox) names << toggleAction();
        if (Steppable(info->Role)) names << increaseAction() << decreaseAction();
        if (info->Role == SkinControlRole::MenuButton) names << showMenuAction();
        return names;
    }
    // Unknown action names do nothing; each known one is one Act, whose result is not reported.
    void doAction(const QString& name) override {
        if (name == pressAction() || name == toggleAction()) {
            Act(SkinAction::Press);
        } else if (name == increaseAction()) {
            Act(SkinAction::Increase);
        } else if (name == decreaseAction()) {
            Act(SkinAction::Decrease);
        } else if (name == showMenuAction()) {
            Act(SkinAction::ShowMenu);
        }
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    // QAccessibleValueInterface
    QVariant currentValue() const override {
        const std::optional<SkinControlInfo> info = Info();
        return info && info->HasValue ? QVariant(info->Value) : QVariant();
    }
    void setCurrentValue(const QVariant& value) override {
        // Step by step, each as an arrow key does it, so the owner sees every value.
        const int target = value.toInt();
        // The control is read again after each step, and the loop stops at the target, on a failed
        // action or on a step that leaves the value unchanged: from 3 to 5 it sends Increase
        // twice, and asking 7 of a control that stops at 5 ends after the step that stays at 5.
        for (std::optional<SkinControlInfo> info = Info(); info && info->HasValue && info->Value != target;
             info = Info()) {
            const int before = info->Value;
            if (!Act(target > before ? SkinAction::Increase : SkinAction::Decrease)) return;
            const std::optional<SkinControlInfo> after = Info();
            if (!after || after->Value == before) return;  // at a limit
        }
    }
    QVariant maximumValue() const override {
        const std::optional<SkinControlInfo> info = Info();
        return info && info->HasValue ? QVariant(info->Max) : QVariant();
    }
    QVariant minimumValue() const override {
        const std::optional<SkinControlInfo> info = Info();
        return info && info->HasValue ? QVariant(info->Min) : QVariant();
    }
    // Values move in steps of one, matching the single-step actions.
    QVariant minimumStepSize() const override { return 1; }

private:
    QPointer<SkinView> view_;
    unsigned generation_;
    std::string key_;
};

// The interfaces made for a view's controls, by generation and key (ids in Qt's cache).
class ControlRegistry final : public QObject {
public:
    // Parented to the view, so it is destroyed with it; the object name lets RegistryOf find it
    // again.
    explicit ControlRegistry(QObject* parent) : QObject(parent) { setObjectName(kName); }
    static constexpr const char* kName = "quelvard-skin-accessible-controls";
    // Keyed by generation and key, so a replaced input gets new interfaces for the same keys;
    // std::less<> allows lookups without building the exact key type.
    std::map<std::pair<unsigned, std::string>, QAccessible::Id, std::less<>> ids;
};

// One registry per view, created on first use as a direct child of the view.
ControlRegistry& RegistryOf(SkinView* view) {
    if (auto* found = view->findChild<ControlRegistry*>(QString::fromLatin1(ControlRegistry::kName),
                                                        Qt::FindDirectChildrenOnly))
        return *found;
    return *new ControlRegistry(view);
}

// A fresh copy of the current controls at each call, or empty when the input has no describer.
std::vector<SkinControlInfo> ControlsOf(const SkinView* view) {
    std::vector<SkinControlInfo> controls;
    if (view->Input().describeControls) GuardedCall([&] { controls = view->Input().describeControls(); });
    return controls;
}

// The view as a pane: its controls first, then any widgets placed on it.
class SkinViewAccessible final : public QAccessibleWidget {
public:
    explicit SkinViewAccessible(SkinView* view) : QAccessibleWidget(view, QAccessible::Pane) {}

    SkinView* View() const { return static_cast<SkinView*>(widget()); }

    // Controls come first, then the ordinary child widgets; the count is recomputed on each call.
    int childCount() const override {
        return static_cast<int>(ControlsOf(View()).size()) + QAccessibleWidget::childCount();
    }
    QAccessibleInterface* child(int index) const override {
        if (index < 0) return nullptr;
        const std::vector<SkinControlInfo> controls = ControlsOf(View());
        // Indices below the control count are controls; with 3 controls, index 4 is widget child
        // 1.
        if (index < static_cast<int>(controls.size()))
            return SkinControlInterface(View(), controls[static_cast<std::size_t>(index)].Key);
        return QAccessibleWidget::child(index - static_cast<int>(controls.size()));
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        const std::vector<SkinControlInfo> controls = ControlsOf(View());
        for (std::size_t i = 0; i < controls.size(); ++i)
            if (SkinControlInterface(View(), controls[i].Key) == child) return static_cast<int>(i);
        const int widgetIndex = QAccessibleWidget::indexOfChild(child);
        // Widget indices are shifted past the controls, matching child().
        return widgetIndex < 0 ? -1 : widgetIndex + static_cast<int>(controls.size());
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        const QPoint local = View()->mapFromGlobal(QPoint(x, y));
        // A child widget at the point wins over a control under it.
        if (QAccessibleInterface* widget = QAccessibleWidget::childAt(x, y)) return widget;
        for (const SkinControlInfo& info : ControlsOf(View())) {
            const PixelRect& r = info.Rect;
            // The right and bottom edges are outside the control in this hit test.
            if (local.x() >= r.left && local.x() < r.right && local.y() >= r.top && local.y() < r.bottom)
                return SkinControlInterface(View(), info.Key);
        }
        return nullptr;
    }
    QAccessibleInterface* focusChild() const override {
        // The skin's focused control is reported before any focused child widget.
        for (const SkinControlInfo& info : ControlsOf(View()))
            if (info.Focused) return SkinControlInterface(View(), info.Key);
        return QAccessibleWidget::focusChild();
    }
};

// Asked first for each class of an object's hierarchy; SkinView has no meta-object of its
// own, so it is asked as a QWidget.
QAccessibleInterface* Factory(const QString& /*className*/, QObject* object) {
    // The real type is checked with dynamic_cast, since the class name passed in cannot name
    // SkinView.
    if (auto* view = dynamic_cast<SkinView*>(object)) return new SkinViewAccessible(view);
    return nullptr;
}

}  // namespace

void InstallSkinAccessibility() {
    // The factory is installed once per process: a function-local static is initialised once, even
    // with concurrent first calls.
    static const bool installed = [] {
        QAccessible::installFactory(&Factory);
        return true;
    }();
    static_cast<void>(installed);
}

// Null for a missing view, a view without a describer or an unknown key. An interface already
// registered for the same generation and key is returned again while Qt still has it; otherwise a
// new one is made and registered, and Qt owns it from then on.
QAccessibleInterface* SkinControlInterface(SkinView* view, std::string_view key) {
    if (view == nullptr || !view->Input().describeControl) return nullptr;
    std::optional<SkinControlInfo> info;
    GuardedCall([&] { info = view->Input().describeControl(key); });
    if (!info) return nullptr;
    ControlRegistry& registry = RegistryOf(view);
    const auto at = std::make_pair(view->InputGeneration(), std::string(key));
    if (const auto found = registry.ids.find(at); found != registry.ids.end()) {
        // Qt may have removed the interface; its id then yields null and a new interface replaces
        // the entry.
        if (QAccessibleInterface* known = QAccessible::accessibleInterface(found->second)) return known;
    }
    auto* made = new SkinControlAccessible(view, view->InputGeneration(), std::string(key));
    registry.ids[at] = QAccessible::registerAccessibleInterface(made);
    return made;
}

void NotifySkinControlFocused(SkinView* view, std::string_view key) {
    // Nothing is built while no accessibility client is active, and an empty key names no control.
    if (!QAccessible::isActive() || key.empty()) return;
    if (QAccessibleInterface* control = SkinControlInterface(view, key)) {
        QAccessibleEvent event(control, QAccessible::Focus);
        QAccessible::updateAccessibility(&event);
    }
}

}  // namespace quelvard
