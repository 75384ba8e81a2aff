// SPDX-License-Identifier: GPL-3.0-or-later
#include "render_script.h"

#include <charconv>
#include <string>
#include <vector>

#include "core/utf_text.h"

namespace quelvard {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

// Empty parts are kept: "a;;b;" gives "a", "", "b", "". The caller skips blank parts. The parts
// view into s, so s must outlive them.
std::vector<std::string_view> Split(std::string_view s, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= s.size(); ++i) {
        if (i == s.size() || s[i] == separator) {
            parts.push_back(s.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

// Words are maximal runs of non-blank characters; leading, trailing and repeated blanks produce no
// empty words.
std::vector<std::string_view> Words(std::string_view s) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && IsBlank(s[i])) ++i;
        const std::size_t start = i;
        while (i < s.size() && !IsBlank(s[i])) ++i;
        if (i > start) words.push_back(s.substr(start, i - start));
    }
    return words;
}

// Splits one step into its keyword and the trimmed rest. Both op_ and rest_ are cut from the
// script's text, which must outlive the reader. Every error goes through Fail, which quotes the
// trimmed step.
class StepReader {
public:
    StepReader(std::string_view step, const TSkin& skin) : step_(step), skin_(skin) {
        rest_ = Trim(step);
        // Only a space or a tab ends the keyword. A lone "leave" therefore leaves rest_ empty.
        const std::size_t blank = rest_.find_first_of(" \t");
        op_ = std::string(rest_.substr(0, blank));
        rest_ = blank == std::string_view::npos ? std::string_view{} : Trim(rest_.substr(blank));
    }
    const std::string& Op() const { return op_; }

    [[noreturn]] void Fail(const std::string& why) const {
        throw ScriptError("step \"" + std::string(Trim(step_)) + "\": " + why);
    }

    // The whole word must parse: "12px", "+3" and values beyond int all fail. Base 16 serves the
    // swatch colour.
    int Number(std::string_view word, int base = 10) const {
        int value = 0;
        const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value, base);
        if (ec != std::errc() || end != word.data() + word.size()) Fail("\"" + std::string(word) + "\" is not a number");
        return value;
    }

    // NAME followed by count words (numbers).
    std::string NameThen(int count, std::vector<std::string_view>& tail) {
        std::string name;
        std::string_view after;
        // When the name is quoted, every word after the closing quote becomes the tail, and the
        // count is checked below.
        if (QuotedName(name, after)) {
            tail = Words(after);
        } else {
            // Unquoted, the name runs from the first word through the word before the last count
            // words, with its inner blanks kept as written. For example, "slider Master Volume 0
            // 100 50" with count 3 gives "Master Volume" and the tail "0", "100", "50".
            std::vector<std::string_view> words = Words(rest_);
            if (static_cast<int>(words.size()) < count + 1) Fail("expects a name and " + std::to_string(count) + " numbers");
            const std::string_view first = words.front();
            const std::string_view last = words[words.size() - count - 1];
            name = std::string(rest_.substr(first.data() - rest_.data(), last.data() + last.size() - first.data()));
            tail.assign(words.end() - count, words.end());
        }
        if (static_cast<int>(tail.size()) != count) Fail("expects " + std::to_string(count) + " numbers after the name");
        return name;
    }

    // caption NAME TEXT
    std::string NameThenText(std::string& text) {
        std::string name;
        std::string_view after;
        if (QuotedName(name, after)) {
            text = std::string(Trim(after));
            return name;
        }
        const std::vector<std::string_view> words = Words(rest_);
        if (words.empty()) Fail("expects a name");
        // Tries the longest run of leading words first and stops at the first run that names a
        // control. If none does, best stays 1 and the first word is the name. For example, with a
        // control "Main Title", "caption Main Title Hello" gives the name "Main Title" and the
        // text "Hello".
        std::size_t best = 1;
        for (std::size_t n = words.size(); n >= 1; --n) {
            const std::string_view last = words[n - 1];
            const std::string candidate(rest_.substr(0, last.data() + last.size() - rest_.data()));
            if (skin_.FindControl(candidate) != nullptr) {
                best = n;
                break;
            }
        }
        const std::string_view last = words[best - 1];
        name = std::string(rest_.substr(0, last.data() + last.size() - rest_.data()));
        // The text is whatever follows the name, trimmed; it may be empty, which sets an empty
        // caption.
        text = std::string(Trim(rest_.substr(last.data() + last.size() - rest_.data())));
        return name;
    }

    std::vector<std::string_view> Numbers() const { return Words(rest_); }

private:
    // Either quote character opens a quoted name, and only the same character closes it; there are
    // no escapes.
    bool QuotedName(std::string& name, std::string_view& after) const {
        if (rest_.empty() || (rest_.front() != '"' && rest_.front() != '\'')) return false;
        const std::size_t close = rest_.find(rest_.front(), 1);
        if (close == std::string_view::npos) Fail("unterminated quote");
        name = std::string(rest_.substr(1, close - 1));
        after = rest_.substr(close + 1);
        return true;
    }

    std::string_view step_;
    const TSkin& skin_;
    std::string op_;
    std::string_view rest_;
};

}  // namespace

void RunRenderScript(TSkin& skin, HeadlessHost& host, std::string_view script) {
    bool redrawn = false;
    for (std::string_view raw : Split(script, ';')) {
        if (Trim(raw).empty()) continue;
        StepReader step(raw, skin);
        const std::string& op = step.Op();
        std::vector<std::string_view> n;
        if (op == "move" || op == "down" || op == "up" || op == "leave") {
            // The first mouse step draws the whole skin before MouseUpdate runs, so hover and
            // press states change a drawn picture.
            if (!redrawn) {
                skin.RedrawAll();
                redrawn = true;
            }
            if (op == "leave") {
                if (!step.Numbers().empty()) step.Fail("takes no arguments");
                skin.ResetMouseState();
                continue;
            }
            n = step.Numbers();
            if (n.size() != 2) step.Fail("expects X Y");
            const int x = step.Number(n[0]), y = step.Number(n[1]);
            // The button state lasts across steps: "down 5 5; move 20 5" drags with the button
            // held until an "up".
            if (op == "down") host.button = true;
            if (op == "up") host.button = false;
            host.cursor = PixelPoint{x, y};
            skin.MouseUpdate(x, y, host.button, true);
        } else if (op == "checked" || op == "enabled") {
            const std::string name = step.NameThen(1, n);
            const int v = step.Number(n[0]);
            // Only 0 or 1 are accepted; 2 and -1 are both refused.
            if (v != 0 && v != 1) step.Fail("expects 0 or 1");
            if (op == "checked") skin.SetControlChecked(name, v == 1); else skin.SetControlEnabled(name, v == 1);
        } else if (op == "caption") {
            std::string text;
            const std::string name = step.NameThenText(text);
            skin.SetControlCaption(name, Utf8ToUtf16(text));
        } else if (op == "group") {
            const std::string name = step.NameThen(1, n);
            skin.SetControlGroup(name, step.Number(n[0]));
        } else if (op == "swatch") {
            const std::string name = step.NameThen(1, n);
            // Exactly six hex digits are required. For example, "ff8000" gives rgb 0xFF8000;
            // swapping the red and blue bytes turns it into 0x0080FF, which puts red in the low
            // byte.
            if (n[0].size() != 6) step.Fail("expects a colour RRGGBB");
            const unsigned rgb = static_cast<unsigned>(step.Number(n[0], 16));
            const TColor windowsColour = ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16);
            skin.SetControlSwatch(name);
            skin.SetSwatchColor(name, windowsColour);
        } else if (op == "slider" || op == "spin") {
            const std::string name = step.NameThen(3, n);
            const int min = step.Number(n[0]), max = step.Number(n[1]), value = step.Number(n[2]);
            if (op == "slider") skin.SetSlider(name, min, max, value, false);
            else skin.SetSpin(name, min, max, value, true, u"");
        } else if (op == "progress") {
            const std::string name = step.NameThen(4, n);
            skin.SetProgress(name, step.Number(n[0]), step.Number(n[1]), step.Number(n[2]), step.Number(n[3]), true,
                             false);
        } else {
            step.Fail("unknown step");
        }
    }
    // Without mouse steps the single RedrawAll comes last, so the back buffer shows every state
    // set by the script.
    if (!redrawn) skin.RedrawAll();
}

}  // namespace quelvard
