// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The commands of the frame's and the pages' buttons, by the name of the control that gives
// them. Controls without a command ("Create" and "Edit" on the frame, the battery, the page
// position) are not in the table: a click on them does nothing.

#include <array>
#include <optional>
#include <string_view>

namespace quelvard {

enum class Command { Minimise, Exit, Ok, Apply, Cancel, Www, Help, Load, Save, Reset, ResetAll, Language };
inline constexpr int kCommandCount = static_cast<int>(Command::Language) + 1;

struct CommandName {
    Command Value;
    std::string_view Name;
};

inline constexpr std::array<CommandName, kCommandCount> kCommandNames{{
    {Command::Minimise, "BUTTON_MIN"},
    {Command::Exit, "BUTTON_EXIT"},
    {Command::Ok, "BUTTON_OK"},
    {Command::Apply, "BUTTON_APPLY"},
    {Command::Cancel, "BUTTON_CANCEL"},
    {Command::Www, "WWW"},
    {Command::Help, "Help"},
    {Command::Load, "Load"},
    {Command::Save, "Save"},
    {Command::Reset, "Reset"},
    {Command::ResetAll, "Reset All"},
    {Command::Language, "Language"},
}};

// The command of the control named `name` (names match exactly), or nothing.
constexpr std::optional<Command> CommandOf(std::string_view name) {
    for (const CommandName& entry : kCommandNames)
        if (entry.Name == name) return entry.Value;
    return std::nullopt;
}

// The name of the control that gives `command`.
constexpr std::string_view NameOf(Command command) {
    for (const CommandName& entry : kCommandNames)
        if (entry.Value == command) return entry.Name;
    return {};
}

}  // namespace quelvard
