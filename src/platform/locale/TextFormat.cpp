/*
 * Fills numbered placeholders in one pass over a template, copying other characters and turning
 * doubled braces into single ones. Placeholders scans by the same rules, so it lists the indexes
 * FormatTexts would look up. ItemIndex parses an item for both and reports through close where it
 * ends.
 */
#include "platform/locale/TextFormat.h"

#include "platform/core/Log.h"
#include "platform/locale/Culture.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <set>

namespace moo {
namespace {

// The number inside "{n}" starting at open, or -1 when the item is malformed.
int ItemIndex(std::string_view templ, std::size_t open, std::size_t& close) {
    close = templ.find('}', open + 1);
    if (close == std::string_view::npos || close == open + 1) return -1;
    const std::string_view digits = templ.substr(open + 1, close - open - 1);
    int index = -1;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    // The digits must reach right up to the brace, so "{0:N2}" and "{ 0}" are malformed; the sign
    // check rejects "{-1}".
    if (ec != std::errc() || end != digits.data() + digits.size() || index < 0) return -1;
    return index;
}

void ReportOnce(std::string_view templ, std::string_view problem) {
    static std::set<std::string, std::less<>> reported;
    // Keyed by the template alone, so a second, different problem in the same template is not
    // logged.
    if (!reported.insert(std::string(templ)).second) return;
    Log::Warning("text template \"{}\": {}; the placeholder is shown as written", templ, problem);
}

std::string WithCultureSeparator(std::string text) {
    const auto point = text.find('.');
    if (point != std::string::npos) text.replace(point, 1, Culture::DecimalSeparator());
    return text;
}

}  // namespace

std::string TextFormat::FormatTexts(std::string_view templ, std::span<const std::string> args) {
    std::string out;
    out.reserve(templ.size());
    for (std::size_t i = 0; i < templ.size(); ++i) {
        const char c = templ[i];
        // Tested before placeholders, so "{{0}}" comes out as "{0}" and no argument is looked up.
        if ((c == '{' || c == '}') && i + 1 < templ.size() && templ[i + 1] == c) {
            out += c;
            ++i;
            continue;
        }
        if (c != '{') {
            out += c;
            continue;
        }
        std::size_t close = 0;
        const int index = ItemIndex(templ, i, close);
        if (index < 0) {
            ReportOnce(templ, "malformed placeholder");
            // Only the brace is consumed, so later items still work: in "{a {0}" the "{0}" is
            // filled.
            out += c;
            continue;
        }
        if (static_cast<std::size_t>(index) >= args.size()) {
            ReportOnce(templ, fmt::format("placeholder {{{}}} has no argument", index));
            out.append(templ.substr(i, close - i + 1));
        } else {
            out += args[static_cast<std::size_t>(index)];
        }
        // The loop's own increment steps past the closing brace. Argument text is never scanned,
        // so braces inside it stay as they are.
        i = close;
    }
    return out;
}

std::vector<int> TextFormat::Placeholders(std::string_view templ) {
    std::vector<int> found;
    for (std::size_t i = 0; i < templ.size(); ++i) {
        if ((templ[i] == '{' || templ[i] == '}') && i + 1 < templ.size() && templ[i + 1] == templ[i]) {
            ++i;
            continue;
        }
        if (templ[i] != '{') continue;
        std::size_t close = 0;
        const int index = ItemIndex(templ, i, close);
        if (index < 0) continue;
        found.push_back(index);
        i = close;
    }
    // unique drops only neighbouring duplicates, so the sort must come first.
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

// fmt writes the shortest text that reads back as the same float, so 0.1f gives "0.1"; widened to
// double first it would show extra digits.
std::string TextFormat::FloatText(float value) { return WithCultureSeparator(fmt::format("{}", value)); }
std::string TextFormat::DoubleText(double value) { return WithCultureSeparator(fmt::format("{}", value)); }

}  // namespace moo
