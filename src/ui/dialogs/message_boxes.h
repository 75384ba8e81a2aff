// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The application's message box for its own questions and notices, as its callers see it.
// SkinnedMessageBox (skinned_message_box.h) is the one the application uses.

#include <string_view>

#include "ui/dialogs/file_notice_line.h"

namespace quelvard {

// Skin files of the two kinds of message.
inline constexpr std::string_view kQuestionSkin = "skin_message.ini";    // confirm or cancel
inline constexpr std::string_view kNoticeSkin = "skin_message_hint.ini";  // result ignored

// What closed a message box: a confirming button (Ok), or anything else (Cancel: a
// cancelling button, the window closed another way, a box that could not be shown).
enum class MessageBoxAnswer { Ok, Cancel };

class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    // Shows the message modally; Ok when a confirming button closed it, Cancel in every
    // other case.
    virtual MessageBoxAnswer ShowMessageBox(std::string_view skinFile, std::u16string_view message,
                                            std::u16string_view title, std::u16string_view secondLine) = 0;
    // A notice (kNoticeSkin) whose second line names a file and why. A box that cannot show
    // the whole line on one line shortens the path's middle (FitFileNoticeLine) and never the
    // rest of it, the reason; what is still too wide is wrapped. By default the line is
    // shown as it is.
    virtual MessageBoxAnswer ShowFileNotice(std::u16string_view message, std::u16string_view title,
                                            const FileNoticeLine& line) {
        return ShowMessageBox(kNoticeSkin, message, title, line.Text);
    }
};

}  // namespace quelvard
