// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The skinned message box: one modal window whose look, size, shape and buttons come from a
// skin file chosen by the caller ("skin_message.ini" for questions, "skin_message_hint.ini"
// for notices). Its title line, main message and second line show the caller's texts; the
// result says which kind of button closed it. The skin is built anew for every message (so
// the file is read again and no hover state is left over) and deleted when the window has
// closed.

#include <functional>
#include <memory>
#include <string>

#include "platform/pixel_buffer.h"
#include "platform/text_painter.h"
#include "skin/skin.h"
#include "ui/dialogs/message_boxes.h"
#include "ui/dialogs/message_window.h"
#include "ui/i18n/localisation.h"

namespace quelvard {

class SkinnedMessageBox : public MessageBoxes {
public:
    // skinPath: the skins folder with its trailing separator. ownerRect: the main window's
    // rectangle on the screen, over which the box is centred. All references must outlive
    // this object.
    SkinnedMessageBox(std::string skinPath, const Localisation& texts, MessageWindow& window,
                      TextPainter* painter, std::function<PixelRect()> ownerRect);
    ~SkinnedMessageBox() override;

    // The answer of the button that closed the window (kMessageBoxButtons: Ok for
    // "BUTTON_OK1" and "BUTTON_OK", Cancel for "BUTTON_CANCEL" and "BUTTON_EXIT"), Cancel
    // when the window was closed another way. A skin file without its Normal picture gives
    // a window of no size and no buttons that the user could not close: it is not shown,
    // the cause goes to stderr and the answer is Cancel. A picture that does not decode
    // throws (PictureError). A box asked for while another shows is shown over it; the
    // other comes back when it closes.
    MessageBoxAnswer ShowMessageBox(std::string_view skinFile, std::u16string_view message,
                                    std::u16string_view title, std::u16string_view secondLine) override;
    // The second line on one line when it fits "Caption Message1"; else the file's path is
    // shortened in its middle (FitFileNoticeLine, as the box's painter measures it), and
    // what is still too wide, the reason, is wrapped. Without a painter it is shown whole.
    MessageBoxAnswer ShowFileNotice(std::u16string_view message, std::u16string_view title,
                                    const FileNoticeLine& line) override;

    // The skin while the window is showing (null otherwise).
    TSkin* MessageSkin() const { return skin_.get(); }

private:
    MessageBoxAnswer Show(std::string_view skinFile, std::u16string_view message, std::u16string_view title,
                          std::u16string_view secondLine, const FileNoticeLine* file);
    void SetSecondLine(std::u16string_view text, const FileNoticeLine* file);
    void ControlEvent(TSkinButton& control);

    std::string skinPath_;
    const Localisation& texts_;
    MessageWindow& window_;
    TextPainter* painter_;
    std::function<PixelRect()> ownerRect_;
    std::unique_ptr<TSkin> skin_;
    MessageBoxAnswer result_ = MessageBoxAnswer::Cancel;
    PixelRect placed_{};  // where the showing box's window is
};

}  // namespace quelvard
