/*
 * Turns marked-up text into a flat list of runs, each one a sprite or a piece of text with one
 * look. Parse cuts the source at angle brackets and hands each tag body to ApplyTag, which changes
 * the Builder's bold depth and colour stack or adds a sprite; text added later takes the look in
 * force at that moment. Tags left open last to the end of the source.
 */
#include "platform/ui/RichText.h"

#include <cctype>
#include <charconv>

namespace moo {

namespace {

// Makes tag matching ignore case and spaces, so "Sprite Index = 3" becomes "spriteindex=3". The
// unsigned char casts matter because the cctype functions are undefined for negative values, which
// UTF-8 bytes can be.
std::string Squeezed(std::string_view body) {
    std::string out;
    for (char c : body)
        if (!std::isspace(static_cast<unsigned char>(c)))
            out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    return out;
}

bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

std::optional<int> SpriteIndex(std::string_view squeezed) {
    std::string_view value;
    if (StartsWith(squeezed, "sprite="))
        value = squeezed.substr(7);
    else if (StartsWith(squeezed, "spriteindex="))
        value = squeezed.substr(12);
    else
        return std::nullopt;
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    int index = -1;
    const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), index);
    // The whole value must be a number: "3x", an empty value and a negative index are all refused,
    // and the tag then shows as text.
    if (ec != std::errc() || end != value.data() + value.size() || index < 0) return std::nullopt;
    return index;
}

std::optional<Color> ColorValue(std::string_view squeezed) {
    if (!StartsWith(squeezed, "color=")) return std::nullopt;
    std::string_view value = squeezed.substr(6);
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    Color c;
    // The view may end before a closing quote, so a copy supplies the terminator that c_str needs.
    if (!Color::FromHex(std::string(value).c_str(), c)) return std::nullopt;
    return c;
}

class Builder {
public:
    void Text(std::string_view s) {
        if (s.empty()) return;
        if (!runs.empty()) {
            RichRun& last = runs.back();
            // Joining equal looks keeps stray brackets from splitting text: "a < b" arrives in
            // three pieces and ends as one run.
            if (!last.IsSprite() && last.bold == Bold() && last.color == CurrentColor()) {
                last.text.append(s);
                return;
            }
        }
        runs.push_back(RichRun{std::string(s), -1, Bold(), CurrentColor()});
    }
    void Sprite(int index) { runs.push_back(RichRun{{}, index, Bold(), CurrentColor()}); }
    void PushBold() { ++boldDepth; }
    // Stops at 0, so a stray closing tag can't cancel a bold tag opened later.
    void PopBold() { boldDepth = boldDepth > 0 ? boldDepth - 1 : 0; }
    void PushColor(Color c) { colors.push_back(c); }
    void PopColor() {
        if (!colors.empty()) colors.pop_back();
    }
    std::vector<RichRun> Take() { return std::move(runs); }

private:
    bool Bold() const { return boldDepth > 0; }
    std::optional<Color> CurrentColor() const {
        // The innermost colour wins, and popping it brings the enclosing one back; with none open,
        // the run carries no colour of its own.
        return colors.empty() ? std::nullopt : std::optional<Color>(colors.back());
    }

    std::vector<RichRun> runs;
    std::vector<Color> colors;
    int boldDepth = 0;
};

/// Applies a known tag; false leaves it to be shown as text.
bool ApplyTag(std::string_view body, Builder& builder) {
    // The string must outlive the views that ColorValue and SpriteIndex take into it.
    const std::string tag = Squeezed(body);
    if (tag == "b") {
        builder.PushBold();
    } else if (tag == "/b") {
        builder.PopBold();
    } else if (tag == "/color") {
        builder.PopColor();
    } else if (const auto color = ColorValue(tag)) {
        builder.PushColor(*color);
    } else if (const auto sprite = SpriteIndex(tag)) {
        builder.Sprite(*sprite);
    } else {
        return false;
    }
    return true;
}

}  // namespace

std::vector<RichRun> RichText::Parse(std::string_view source) {
    Builder builder;
    std::size_t i = 0;
    while (i < source.size()) {
        const std::size_t open = source.find('<', i);
        if (open == std::string_view::npos) {
            builder.Text(source.substr(i));
            break;
        }
        builder.Text(source.substr(i, open - i));
        const std::size_t close = source.find('>', open + 1);
        // A second '<' before the '>' means the first one was plain text.
        const std::size_t reopen = source.find('<', open + 1);
        if (close == std::string_view::npos || (reopen != std::string_view::npos && reopen < close)) {
            // Only the bracket is consumed, so a tag right behind it still counts: "a<<b>x" gives
            // a plain "a<" and a bold "x".
            builder.Text(source.substr(open, 1));
            i = open + 1;
            continue;
        }
        // The body goes in without its brackets, but an unknown tag is shown with them.
        if (!ApplyTag(source.substr(open + 1, close - open - 1), builder))
            builder.Text(source.substr(open, close - open + 1));
        i = close + 1;
    }
    return builder.Take();
}

std::vector<RichRun> RichText::Plain(std::string_view source) {
    // Empty input gives no runs, just as Parse does.
    if (source.empty()) return {};
    return {RichRun{std::string(source), -1, false, std::nullopt}};
}

}  // namespace moo
