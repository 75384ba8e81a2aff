// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/shell/write_failure_notices.h"

#include <string>

#include "ui/i18n/notification_texts.h"

namespace quelvard {

WriteNoticeWay WriteNoticeWayOf(SyncOutcome outcome, bool windowShown) {
    // Only an outcome that MouseLeftIncomplete accepts gets a notice; any other outcome gets none,
    // whether the window is shown or not.
    if (!MouseLeftIncomplete(outcome)) return WriteNoticeWay::None;
    // The window's state is read when the write ends, so a window hidden by then gets a desktop
    // notice instead of the box.
    return windowShown ? WriteNoticeWay::WarningBox : WriteNoticeWay::DesktopNotice;
}

WriteFailureNotices::WriteFailureNotices(const MainWindowShell& window, MessageBoxes& messages,
                                         DesktopNotifier& notifier, const Localisation& texts)
    : window_(window), messages_(messages), notifier_(notifier), texts_(texts) {}

void WriteFailureNotices::ProfileWriteEnded(SyncOutcome outcome) {
    // The texts are looked up at each write's end, so they follow the current language.
    const NotificationTexts& texts = NotificationTextsOf(texts_.CurrentLanguage());
    switch (WriteNoticeWayOf(outcome, window_.IsVisible())) {
    case WriteNoticeWay::WarningBox:
        // The box and the desktop notice carry the same title and body; the box's third text is
        // left empty.
        messages_.ShowMessageBox(kNoticeSkin, texts.WriteFailedTitle, u"", texts.WriteFailedBody);
        break;
    case WriteNoticeWay::DesktopNotice:
        notifier_.Notify({std::u16string(texts.WriteFailedTitle), std::u16string(texts.WriteFailedBody)});
        break;
    case WriteNoticeWay::None:
        break;
    }
}

}  // namespace quelvard
