/*
 * Turns tagged text into runs of one style with a single left-to-right scan. Parse keeps a stack
 * of the tags now open, works out the style from that stack whenever it appends text, and falls
 * back to literal text for whatever is not a tag. Strip joins the text of those runs, so it agrees
 * with Parse on what counts as a tag, and Escape writes the marker that Parse looks for after a
 * '<'.
 */
#include "engine/ui/RichText.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace engine::RichText {

namespace {

// A zero-width space after '<' keeps it from opening a tag; it is not shown.
constexpr std::string_view kBreaker = "\xE2\x80\x8B";
// Counted in bytes between '<' and '>'; a longer body is shown as text.
constexpr std::size_t kMaxTagLength = 128;

std::string Lower(std::string_view s) {
    std::string out(s);
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which
    // bytes of UTF-8 text can be where char is signed.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// One entry of the stack of open tags. A colour or size whose value could not be read still gets
// an entry with the optional empty, so its closing tag finds a partner and is not shown.
struct Open {
    std::string name;  // color, size, b, i
    std::optional<Color> color;
    std::optional<int> size;
};

// A tag body (between < and >) as an opening tag; nothing when it is not one.
std::optional<Open> ParseOpening(std::string_view body) {
    std::size_t eq = body.find('=');
    std::string name = Lower(body.substr(0, eq));
    std::string_view value = eq == std::string_view::npos ? std::string_view() : body.substr(eq + 1);
    if (name == "b" || name == "i") {
        // Bold and italic take no value, so "b=1" is left as text.
        if (eq != std::string_view::npos) {
            return std::nullopt;
        }
        return Open{name, {}, {}};
    }
    if (eq == std::string_view::npos || value.empty()) {
        return std::nullopt;
    }
    if (name == "color") {
        Open open{name, {}, {}};
        if (value.front() == '#') {
            open.color = Color::FromHex(value.substr(1));
        } else {
            open.color = NamedColor(value);
        }
        return open;
    }
    if (name == "size") {
        Open open{name, {}, {}};
        int n = 0;
        auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
        // The whole value has to be a number from 1 to 1000. For "12px" from_chars stops at the
        // 'p', so the size stays unset while the tag is still consumed.
        if (ec == std::errc() && end == value.data() + value.size() && n > 0 && n <= 1000) {
            open.size = n;
        }
        return open;
    }
    return std::nullopt;
}

}  // namespace

std::optional<Color> NamedColor(std::string_view name) {
    struct Named {
        const char* name;
        const char* hex;
    };
    // Names must be in lower case here, because the lookup compares them with the lowered input.
    static const Named table[] = {
        {"aqua", "00FFFF"},   {"black", "000000"},     {"blue", "0000FF"},    {"brown", "A52A2A"},
        {"cyan", "00FFFF"},   {"darkblue", "0000A0"},  {"fuchsia", "FF00FF"}, {"green", "008000"},
        {"grey", "808080"},   {"lightblue", "ADD8E6"}, {"lime", "00FF00"},    {"magenta", "FF00FF"},
        {"maroon", "800000"}, {"navy", "000080"},      {"olive", "808000"},   {"orange", "FFA500"},
        {"purple", "800080"}, {"red", "FF0000"},       {"silver", "C0C0C0"},  {"teal", "008080"},
        {"white", "FFFFFF"},  {"yellow", "FFFF00"},
    };
    std::string lower = Lower(name);
    for (const Named& n : table) {
        if (lower == n.name) {
            return Color::FromHex(n.hex);
        }
    }
    return std::nullopt;
}

std::vector<TextRun> Parse(std::string_view text, Color color, int size) {
    std::vector<TextRun> runs;
    std::vector<Open> open;
    auto style = [&] {
        TextRun r;
        r.color = color;
        r.size = size;
        // Later entries overwrite earlier ones, so the innermost readable colour or size wins, and
        // erasing an entry brings the outer value back. Bold and italic only add up.
        for (const Open& o : open) {
            if (o.color) {
                r.color = *o.color;
            }
            if (o.size) {
                r.size = *o.size;
            }
            r.bold = r.bold || o.name == "b";
            r.italic = r.italic || o.name == "i";
        }
        return r;
    };
    auto append = [&](std::string_view piece) {
        if (piece.empty()) {
            return;
        }
        TextRun s = style();
        if (!runs.empty()) {
            TextRun& last = runs.back();
            // Text of equal style joins the previous run, so a literal '<' or a tag without effect
            // does not split the text.
            if (last.color == s.color && last.size == s.size && last.bold == s.bold && last.italic == s.italic) {
                last.text += piece;
                return;
            }
        }
        s.text = std::string(piece);
        runs.push_back(std::move(s));
    };
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t lt = text.find('<', i);
        if (lt == std::string_view::npos) {
            append(text.substr(i));
            break;
        }
        append(text.substr(i, lt - i));
        // Tested before any tag search, so an escaped '<' can never open one. The breaker is
        // skipped along with it and does not reach the output.
        if (text.substr(lt + 1, kBreaker.size()) == kBreaker) {
            append("<");
            i = lt + 1 + kBreaker.size();
            continue;
        }
        std::size_t gt = text.find('>', lt + 1);
        std::size_t next = text.find('<', lt + 1);
        // Another '<' before the '>' means this one opens nothing: in "1 < 2 <b>x</b>" the first
        // is text and the second starts the bold tag.
        bool closedTag = gt != std::string_view::npos && (next == std::string_view::npos || gt < next) &&
                         gt - lt - 1 <= kMaxTagLength;
        if (closedTag) {
            std::string_view body = text.substr(lt + 1, gt - lt - 1);
            if (!body.empty() && body.front() == '/') {
                std::string name = Lower(body.substr(1));
                auto it = std::find_if(open.rbegin(), open.rend(), [&](const Open& o) { return o.name == name; });
                if (it != open.rend()) {
                    // Stepping the reverse iterator once before base() yields a forward iterator
                    // to the same element. Just that entry goes, not those opened after it, so in
                    // "<b><i>x</b>y</i>" the y stays italic.
                    open.erase(std::next(it).base());
                    i = gt + 1;
                    continue;
                }
            } else if (auto tag = ParseOpening(body)) {
                open.push_back(*tag);
                i = gt + 1;
                continue;
            }
        }
        // Only the '<' is consumed as text; scanning resumes right behind it, so a real tag
        // further on is still found.
        append("<");
        i = lt + 1;
    }
    return runs;
}

std::string Strip(std::string_view text) {
    std::string out;
    for (const TextRun& r : Parse(text, Color::white, 1)) {
        out += r.text;
    }
    return out;
}

std::string Escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        out += c;
        if (c == '<') {
            // Parse drops exactly one breaker after each '<', so text that already had one there
            // gets its own back.
            out += kBreaker;
        }
    }
    return out;
}

}  // namespace engine::RichText
