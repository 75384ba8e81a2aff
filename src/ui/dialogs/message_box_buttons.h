// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The buttons of the skinned message box that close it, by name, and the answer each gives.
// The table's order is the order in which the box looks for the button that has the
// keyboard at its opening.

#include <array>
#include <optional>
#include <string_view>

#include "ui/dialogs/message_boxes.h"

namespace quelvard {

struct MessageBoxButton {
    std::string_view Name;
    MessageBoxAnswer Answer;
};

inline constexpr std::array<MessageBoxButton, 4> kMessageBoxButtons{{
    {"BUTTON_OK1", MessageBoxAnswer::Ok},
    {"BUTTON_OK", MessageBoxAnswer::Ok},
    {"BUTTON_CANCEL", MessageBoxAnswer::Cancel},
    {"BUTTON_EXIT", MessageBoxAnswer::Cancel},
}};

// The answer of the button named `name` (names match exactly), or nothing for a control
// that does not close the box.
constexpr std::optional<MessageBoxAnswer> AnswerOfButton(std::string_view name) {
    for (const MessageBoxButton& button : kMessageBoxButtons)
        if (button.Name == name) return button.Answer;
    return std::nullopt;
}

}  // namespace quelvard
