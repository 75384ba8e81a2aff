// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/qt_url_opener.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>

namespace quelvard {

bool QtUrlOpener::OpenUrl(const std::string& address) {
    const QUrl url(QString::fromStdString(address), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    // The scheme is compared in lower case, so an upper-case HTTPS address passes; a relative or
    // empty address has no scheme and is refused.
    if (!url.isValid() || (scheme != "http" && scheme != "https" && scheme != "mailto")) return false;
    return QDesktopServices::openUrl(url);
}

}  // namespace quelvard
