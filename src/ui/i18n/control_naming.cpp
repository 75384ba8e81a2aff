// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/i18n/control_naming.h"

#include "ui/i18n/accessible_names.h"

namespace quelvard {

void NameControlsFor(TSkin& skin, const Localisation& texts) {
    // texts is captured by reference, which is why it must outlive skin. The language is read at
    // each call.
    skin.OnDescribe = [&texts](const TSkinButton& c, SkinControlInfo& info) {
        const TextLanguage language = texts.CurrentLanguage();
        const std::u16string name = AccessibleNameOf(language, c.Name);
        if (name.empty()) return;
        // Controls whose caption is a value get the table name alone. Controls with no table entry
        // keep info.Name untouched.
        const bool captionIsValue = info.HasValue || info.Role == SkinControlRole::ProgressBar;
        info.Name = captionIsValue ? name : JoinedName(language, name, info.Name);
    };
}

}  // namespace quelvard
