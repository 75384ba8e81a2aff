// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/skinned_message_box.h"

#include <iostream>
#include <optional>
#include <utility>

#include "ui/dialogs/message_box_buttons.h"
#include "ui/i18n/control_naming.h"

namespace quelvard {
namespace {

constexpr TColor kWindowTransparent = 0xFFFFFF;
constexpr int kWhite = 0xFFFFFF;
constexpr int kTitleBlue = 0xFF6400;
constexpr int kWarningText = 61;
constexpr int kOkText = 85;
constexpr int kCancelText = 86;
constexpr int kSecondLineSize = 10;

}  // namespace

SkinnedMessageBox::SkinnedMessageBox(std::string skinPath, const Localisation& texts, MessageWindow& window,
                                     TextPainter* painter, std::function<PixelRect()> ownerRect)
    : skinPath_(std::move(skinPath)), texts_(texts), window_(window), painter_(painter),
      ownerRect_(std::move(ownerRect)) {}

SkinnedMessageBox::~SkinnedMessageBox() = default;

void SkinnedMessageBox::ControlEvent(TSkinButton& control) {
    const std::optional<MessageBoxAnswer> answer = AnswerOfButton(control.Name);
    if (!answer) return;
    result_ = *answer;
    window_.EndModal();
}

MessageBoxAnswer SkinnedMessageBox::ShowMessageBox(std::string_view skinFile, std::u16string_view message,
                                                   std::u16string_view title, std::u16string_view secondLine) {
    return Show(skinFile, message, title, secondLine, nullptr);
}

MessageBoxAnswer SkinnedMessageBox::ShowFileNotice(std::u16string_view message, std::u16string_view title,
                                                   const FileNoticeLine& line) {
    return Show(kNoticeSkin, message, title, line.Text, &line);
}

void SkinnedMessageBox::SetSecondLine(std::u16string_view text, const FileNoticeLine* file) {
    TSkinButton* control = skin_->FindControl("Caption Message1");
    if (control == nullptr) return;
    std::u16string shown(text);
    bool wrapped = false;
    if (painter_ != nullptr) {
        // Measured as the control draws it: one line of its size, centred in its rectangle.
        const TRect& rect = control->TextRect;
        const TextStyle style{kSecondLineSize, false, kWhite};
        const auto widthOf = [&](std::u16string_view line) {
            return painter_->MeasureText(line, rect, TextFormat{TextAlign::Centre, true, false, false}, style).Width();
        };
        if (file != nullptr) shown = FitFileNoticeLine(*file, rect.Width(), widthOf);
        // Still too wide (a reason longer than the box): wrapped rather than cut.
        wrapped = widthOf(shown) > rect.Width();
    }
    skin_->SetControlText(control, shown, 0, kSecondLineSize, kWhite, true, wrapped, TRect{});
}

MessageBoxAnswer SkinnedMessageBox::Show(std::string_view skinFile, std::u16string_view message,
                                         std::u16string_view title, std::u16string_view secondLine,
                                         const FileNoticeLine* file) {
    // A box asked for while one is showing (from a dialog's or a timer's handler inside its
    // loop) is shown over it in the same window; the one below comes back when it closes.
    struct Below {
        SkinnedMessageBox& box;
        std::unique_ptr<TSkin> skin;
        MessageBoxAnswer result;
        PixelRect placed;
        ~Below() {
            box.skin_ = std::move(skin);
            box.result_ = result;
            box.placed_ = placed;
            if (box.skin_ == nullptr) return;
            box.window_.Place(placed.left, placed.top, placed.Width(), placed.Height());
            box.skin_->SetWindowRegion(kWindowTransparent);
            box.skin_->RetakeHost();
        }
    } below{*this, std::move(skin_), result_, placed_};
    result_ = MessageBoxAnswer::Cancel;
    skin_ = std::make_unique<TSkin>(skinPath_, skinFile, 0, 0, window_.Host(), painter_,
                                    [this](TSkin&, TSkinButton& c) { ControlEvent(c); });
    const TPictureParts* normal = skin_->NormalImage();
    if (normal == nullptr || normal->Width() < 1 || normal->Height() < 1) {
        skin_.reset();
        std::cerr << "quelvard-mouse: message box skin \"" << skinPath_ << skinFile
                  << "\" has no Normal picture; message not shown\n";
        return MessageBoxAnswer::Cancel;
    }
    const int width = normal->Width(), height = normal->Height();
    const PixelRect owner = ownerRect_ ? ownerRect_() : PixelRect{};
    placed_ = PixelRect{owner.left + (owner.Width() - width) / 2, owner.top + (owner.Height() - height) / 2, 0, 0};
    placed_.right = placed_.left + width;
    placed_.bottom = placed_.top + height;
    window_.Place(placed_.left, placed_.top, width, height);
    skin_->SetWindowRegion(kWindowTransparent);

    const std::u16string shownTitle = title.empty() ? texts_.LocalText(kWarningText) : std::u16string(title);
    const std::u16string ok = texts_.LocalText(kOkText), cancel = texts_.LocalText(kCancelText);
    skin_->SetControlText("Caption Title", shownTitle, 0, 14, kTitleBlue, true, false, TRect{});
    skin_->SetControlText("Caption Message", message, 0, 12, kWhite, true, true, TRect{});
    SetSecondLine(secondLine, file);
    skin_->SetControlText("BUTTON_OK1", ok, 0, 10, kWhite, false, false, TRect{});
    skin_->SetControlText("BUTTON_OK", ok, 0, 10, kWhite, false, false, TRect{});
    skin_->SetControlText("BUTTON_CANCEL", cancel, 0, 10, kWhite, false, false, TRect{});
    for (const char* label : {"Caption Title", "Caption Message", "Caption Message1"})
        skin_->SetControlRole(label, SkinControlRole::Label);
    NameControlsFor(*skin_, texts_);
    skin_->RedrawAll();
    // The keyboard starts on the first answer (not on the close control, first in reading
    // order), so Enter or Space answers it at once; Escape cancels as the close control does.
    for (const MessageBoxButton& button : kMessageBoxButtons)
        if (skin_->FocusControl(button.Name)) break;

    window_.RunModal();
    skin_.reset();
    return result_;  // read before the box below (if any) is restored
}

}  // namespace quelvard
