/*
 * Turns integers, doubles and floats into text by way of one decimal form, so the format code
 * never does arithmetic on a binary floating-point value. The ToString overloads build a Decimal
 * and hand it to FormatDecimal, which picks a standard letter format or splits a custom format
 * into sections and walks its tokens. Helpers take the Decimal by value, so rounding or shifting
 * it leaves the caller's copy as it was. Signs are added last, after rounding, because a value
 * that rounds to zero loses its minus. FormatList parses composite strings and calls back into
 * ToString for each numeric argument.
 */
#include "engine/tools/NumberFormat.h"

#include <fmt/format.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace engine {

namespace {

// |value| as decimal digits: value = 0.<digits> * 10^point, no leading or trailing zeros.
struct Decimal {
    // Kept apart from the digits, so rounding works on the magnitude alone and goes away from zero
    // for both signs.
    bool negative = false;
    std::string digits;
    // May be negative or larger than the digit count: 0.05 is "5" with point -1, and 12000 is "12"
    // with point 5.
    int point = 0;

    // Relies on Trim having run, since an untrimmed "000" would count as non-zero.
    bool IsZero() const { return digits.empty(); }

    // Restores the form the other methods expect. Dropping a leading zero must lower point by one
    // to keep the value: "005" with point 1 becomes "5" with point -1, both 0.05. Trailing zeros
    // carry no weight, so point stays.
    void Trim() {
        std::size_t lead = digits.find_first_not_of('0');
        if (lead == std::string::npos) {
            // Zero has a single form, no digits and point 0, which later code depends on.
            digits.clear();
            point = 0;
            return;
        }
        digits.erase(0, lead);
        point -= static_cast<int>(lead);
        digits.erase(digits.find_last_not_of('0') + 1);
    }

    // Keeps `decimals` digits after the point, rounding the midpoint away from zero.
    void Round(int decimals) {
        // Index of the first digit to drop. Below zero, even the leading digit lies at least one
        // place past the rounding digit, so the value is under a tenth of a unit and becomes zero.
        int keep = point + decimals;
        if (keep < 0) {
            digits.clear();
            point = 0;
            return;
        }
        if (keep >= static_cast<int>(digits.size())) {
            return;
        }
        // With keep at 0 the leading digit alone decides: 0.5 rounded to 0 decimals is "5" with
        // point 0, which carries into "1" with point 1.
        bool up = digits[keep] >= '5';
        digits.resize(keep);
        if (up) {
            // Carries through trailing nines. 9.99 to one decimal keeps "99", turns it into "00",
            // gains a leading '1' and a higher point, and is trimmed to "1" with point 2, which is
            // 10.
            int i = keep - 1;
            while (i >= 0 && digits[i] == '9') {
                digits[i--] = '0';
            }
            if (i < 0) {
                digits.insert(digits.begin(), '1');
                ++point;
            } else {
                ++digits[i];
            }
        }
        // A carry or a cut can leave zeros at the end, and a cut to nothing must become the plain
        // zero form.
        Trim();
    }

    // Empty for values below 1, so each caller decides whether to show a '0'. Zeros trimmed
    // earlier are put back: "12" with point 5 gives "12000".
    std::string IntegerDigits() const {
        if (point <= 0) {
            return {};
        }
        std::string s = digits.substr(0, std::min<std::size_t>(digits.size(), point));
        s.append(point - s.size(), '0');
        return s;
    }
    // Reads digits without rounding, so Round has to come first. Positions before the first digit
    // or past the last one are zeros: 0.05 with count 3 reads indexes -1, 0 and 1 and gives "050".
    std::string FractionDigits(int count) const {
        std::string s;
        for (int i = 0; i < count; ++i) {
            int index = point + i;
            s += index >= 0 && index < static_cast<int>(digits.size()) ? digits[index] : '0';
        }
        return s;
    }
};

// Exact for the whole 64-bit range, as no floating-point step is involved.
Decimal FromInt(std::int64_t v) {
    Decimal d;
    d.negative = v < 0;
    // Negating in unsigned arithmetic is defined even for the smallest int64, whose magnitude does
    // not fit the signed type.
    std::uint64_t magnitude = d.negative ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
    d.digits = std::to_string(magnitude);
    d.point = static_cast<int>(d.digits.size());
    d.Trim();
    return d;
}

// The game's runtime formats from 15 significant digits of a double and 7 of a float.
Decimal FromFloating(double v, int significant) {
    // A non-finite value would come back as zero here, so the ToString overloads return their own
    // text for NaN and infinity before calling.
    Decimal d;
    if (!std::isfinite(v)) {
        return d;
    }
    // Negative zero is treated as plain zero.
    d.negative = std::signbit(v) && v != 0;
    char buffer[64];
    // Scientific notation puts one digit before the point, hence significant - 1 decimals. 1234.5
    // at 7 digits prints as "1.234500e+03", giving digits "1234500" and point 4, trimmed to
    // "12345".
    std::snprintf(buffer, sizeof buffer, "%.*e", significant - 1, std::fabs(v));
    std::string s = buffer;
    std::size_t e = s.find('e');
    // With a single significant digit there is no decimal point in the buffer and 'e' sits at
    // index 1, so there is no fraction to copy.
    d.digits = s.substr(0, 1) + (e > 2 ? s.substr(2, e - 2) : "");
    // The exponent counts from the first digit, while point counts from just before it, so the two
    // differ by one.
    d.point = std::atoi(s.c_str() + e + 1) + 1;
    d.Trim();
    return d;
}

// Expects bare integer digits without a sign. A comma goes wherever the number of digits still to
// come is a multiple of three: "1234567" gets one before index 1 and one before index 4.
std::string Group(const std::string& digits) {
    std::string out;
    int n = static_cast<int>(digits.size());
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) {
            out += ',';
        }
        out += digits[i];
    }
    return out;
}

// Takes the already rounded Decimal, so -0.4 with no decimals prints "0" and not "-0".
std::string Sign(const Decimal& d, const std::string& body) {
    return d.negative && !d.IsZero() ? fmt::format("-{}", body) : body;
}

// Shared by the F, N and P formats. The fraction is padded with zeros to exactly the asked number
// of decimals, and no point is written when that number is 0.
std::string Fixed(Decimal d, int decimals, bool grouped) {
    d.Round(decimals);
    std::string whole = d.IntegerDigits();
    if (whole.empty()) {
        whole.assign(1, '0');
    }
    if (grouped) {
        whole = Group(whole);
    }
    std::string out = decimals > 0 ? whole + "." + d.FractionDigits(decimals) : whole;
    return Sign(d, out);
}

// Shortest form within a number of significant digits, switching to an exponent for very small or
// large values.
std::string General(Decimal d, int significant) {
    if (d.IsZero()) {
        return "0";
    }
    if (static_cast<int>(d.digits.size()) > significant) {
        // Round counts from the decimal point, so taking point off makes it keep exactly the
        // significant digits, whatever the magnitude.
        d.Round(significant - d.point);
    }
    // Read after rounding, since a carry can raise it. 0.00001 has exponent -5 and stays plain,
    // while 0.000001 prints as "1E-06". With three significant digits, 1234 has exponent 3 and
    // prints as "1.23E+03".
    int exponent = d.point - 1;
    std::string out;
    if (exponent < -5 || exponent >= significant) {
        out = d.digits.substr(0, 1);
        if (d.digits.size() > 1) {
            out += fmt::format(".{}", d.digits.substr(1));
        }
        out += fmt::format("E{}{:02}", exponent < 0 ? '-' : '+', std::abs(exponent));
    } else {
        std::string whole = d.IntegerDigits();
        if (whole.empty()) {
            whole.assign(1, '0');
        }
        // Digits right of the point. A negative point adds the zeros in front: "5" with point -1
        // needs 2 places for 0.05.
        int fraction = std::max(0, static_cast<int>(d.digits.size()) - d.point);
        out = fraction > 0 ? whole + "." + d.FractionDigits(fraction) : whole;
    }
    return Sign(d, out);
}

// Keeps the letter's case as written in the format and pads the exponent to at least three digits,
// unlike the two used by General.
std::string Scientific(Decimal d, int decimals, char e) {
    int exponent = d.IsZero() ? 0 : d.point - 1;
    // Moves the point right after the first digit, so Round's decimals count from there. Zero
    // keeps point 0 and exponent 0.
    d.point -= exponent;
    d.Round(decimals);
    if (d.point > 1) {  // rounding carried into a new digit
        // 9.99 with one decimal becomes 10 here, so it is rewritten as 1.0 with exponent 1.
        ++exponent;
        d.point = 1;
    }
    std::string whole = d.IntegerDigits();
    if (whole.empty()) {
        whole.assign(1, '0');
    }
    std::string out = decimals > 0 ? fmt::format("{}.{}", whole, d.FractionDigits(decimals)) : whole;
    out += fmt::format("{}{}{:03}", e, exponent < 0 ? '-' : '+', std::abs(exponent));
    return Sign(d, out);
}

// One ';'-separated section of a custom format, as tokens.
struct Token {
    enum Kind { Zero, Hash, Point, Comma, Percent, Literal } kind;
    std::string text;
};

// Returns at least one section, which may be empty. Quotes and backslashes stay in the text
// because Tokenize needs them to tell literals from placeholders; here they only stop a ';' from
// splitting.
std::vector<std::string> SplitSections(std::string_view format) {
    std::vector<std::string> sections(1);
    char quote = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        if (quote) {
            if (c == quote) {
                quote = 0;
            }
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == '\\' && i + 1 < format.size()) {
            // Copies the escaped character without examining it, so an escaped quote opens nothing
            // and an escaped ';' does not split.
            sections.back() += c;
            c = format[++i];
        } else if (c == ';') {
            sections.emplace_back();
            continue;
        }
        sections.back() += c;
    }
    return sections;
}

// Runs of literal characters are merged into one token. Inside quotes a backslash is an ordinary
// character, as in SplitSections, and the two must agree on this.
std::vector<Token> Tokenize(std::string_view format) {
    std::vector<Token> tokens;
    auto literal = [&](std::string text) {
        if (!tokens.empty() && tokens.back().kind == Token::Literal) {
            tokens.back().text += text;
        } else {
            tokens.push_back({Token::Literal, std::move(text)});
        }
    };
    for (std::size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        switch (c) {
            case '0':
                tokens.push_back({Token::Zero, {}});
                break;
            case '#':
                tokens.push_back({Token::Hash, {}});
                break;
            case '.':
                tokens.push_back({Token::Point, {}});
                break;
            case ',':
                tokens.push_back({Token::Comma, {}});
                break;
            case '%':
                tokens.push_back({Token::Percent, {}});
                break;
            case '\\':
                if (i + 1 < format.size()) {
                    literal(std::string(1, format[++i]));
                }
                break;
            case '\'':
            case '"': {
                std::size_t end = format.find(c, i + 1);
                if (end == std::string_view::npos) {
                    // An unclosed quote takes the rest of the section as literal text.
                    end = format.size();
                }
                literal(std::string(format.substr(i + 1, end - i - 1)));
                i = end;
                break;
            }
            default:
                literal(std::string(1, c));
        }
    }
    return tokens;
}

// Works in passes: measure the placeholders, scale and round the value, lay out the integer part,
// then the fraction. The counts must be final before rounding, as they decide how many decimals
// survive.
std::string Custom(Decimal d, std::string_view section, bool withSign) {
    std::vector<Token> tokens = Tokenize(section);
    // Only the first '.' separates the parts. Without one, this stays at the token count and the
    // fraction loops do not run.
    std::size_t point = tokens.size();
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].kind == Token::Point) {
            point = i;
            break;
        }
    }
    auto isDigit = [](const Token& t) { return t.kind == Token::Zero || t.kind == Token::Hash; };
    // Integer placeholders, grouping, scaling and the least number of integer digits.
    int integerSlots = 0, minInteger = 0, lastDigit = -1;
    bool seenZero = false, grouping = false;
    for (std::size_t i = 0; i < point; ++i) {
        if (!isDigit(tokens[i])) {
            continue;
        }
        ++integerSlots;
        if (tokens[i].kind == Token::Zero) {
            seenZero = true;
        }
        // From the first '0' on, a '#' also demands a digit, so "0##" prints 5 as "005".
        if (seenZero) {
            ++minInteger;
        }
        lastDigit = static_cast<int>(i);
    }
    int scale = 0;
    for (std::size_t i = 0; i < point; ++i) {
        if (tokens[i].kind != Token::Comma) {
            continue;
        }
        // A comma's role depends on its place. Between digit placeholders it turns on grouping;
        // after the last one, before the point, each comma divides by 1000.
        bool digitBefore = false, digitAfter = false;
        for (std::size_t j = 0; j < i; ++j) {
            digitBefore = digitBefore || isDigit(tokens[j]);
        }
        for (std::size_t j = i + 1; j < point; ++j) {
            digitAfter = digitAfter || isDigit(tokens[j]);
        }
        if (digitBefore && digitAfter) {
            grouping = true;
        }
        if (digitBefore && !digitAfter && static_cast<int>(i) > lastDigit) {
            ++scale;
        }
    }
    int decimals = 0, minDecimals = 0;
    for (std::size_t i = point + 1; i < tokens.size(); ++i) {
        if (isDigit(tokens[i])) {
            ++decimals;
            if (tokens[i].kind == Token::Zero) {
                // The last '0' sets the least number of decimals, so a '#' to its left is forced
                // too: "0.#0" needs two.
                minDecimals = decimals;
            }
        }
    }
    int percents = 0;
    for (const Token& t : tokens) {
        percents += t.kind == Token::Percent;
    }

    // Shifting the point scales without loss: 1234567 with "0,," goes from point 7 to 1 and prints
    // "1", and 0.25 with "0%" goes from 0 to 2 and prints "25%". Zero must keep point 0, or
    // IntegerDigits would pad it into extra zeros.
    if (!d.IsZero()) {
        d.point += 2 * percents - 3 * scale;
    }
    // Comes after the scaling, so the decimals are those of the number as shown.
    d.Round(decimals);

    std::string whole = d.IntegerDigits();
    if (static_cast<int>(whole.size()) < minInteger) {
        whole.insert(0, minInteger - whole.size(), '0');
    }
    std::string fraction = d.FractionDigits(decimals);
    // Drops the zeros that only '#' placeholders stand for: 1.5 with "0.0##" reads "500" and keeps
    // "5".
    while (static_cast<int>(fraction.size()) > minDecimals && fraction.back() == '0') {
        fraction.pop_back();
    }

    std::string out;
    if (grouping || integerSlots == 0) {
        // Literals before the first digit, then the grouped number, then what follows the integer part.
        bool placed = false;
        for (std::size_t i = 0; i < point; ++i) {
            if (isDigit(tokens[i])) {
                if (!placed) {
                    out += grouping ? Group(whole) : whole;
                }
                placed = true;
            } else if (tokens[i].kind == Token::Literal) {
                // A grouped number goes out in one piece at the first placeholder, so literals
                // between placeholders have no place and are left out.
                if (!placed || static_cast<int>(i) > lastDigit) {
                    out += tokens[i].text;
                }
            } else if (tokens[i].kind == Token::Percent) {
                out += '%';
            }
        }
        if (!placed) {
            out += whole;
        }
    } else {
        // Digits fill the placeholders from the right; the leftmost one takes what is left over.
        std::string integerPart;
        int remaining = static_cast<int>(whole.size());
        int slotsLeft = integerSlots;
        // Walking right to left keeps literals between the right digits. 12345 with "00:00" places
        // 5, 4, the colon and 3, then the leftmost slot takes "12", giving "123:45". Once the
        // digits run out, the remaining slots add nothing.
        for (int i = static_cast<int>(point) - 1; i >= 0; --i) {
            const Token& t = tokens[i];
            if (isDigit(t)) {
                --slotsLeft;
                if (slotsLeft == 0) {
                    integerPart.insert(0, whole.substr(0, remaining));
                    remaining = 0;
                } else if (remaining > 0) {
                    integerPart.insert(0, 1, whole[--remaining]);
                }
            } else if (t.kind == Token::Literal) {
                integerPart.insert(0, t.text);
            } else if (t.kind == Token::Percent) {
                integerPart.insert(0, 1, '%');
            }
        }
        out = integerPart;
    }
    std::size_t used = 0;
    bool pointShown = false;
    for (std::size_t i = point + 1; i < tokens.size(); ++i) {
        const Token& t = tokens[i];
        if (isDigit(t)) {
            if (used < fraction.size()) {
                // The point waits for the first fraction digit, so 5 with "0.##" prints "5"
                // without a dangling point.
                if (!pointShown) {
                    out += '.';
                }
                pointShown = true;
                out += fraction[used++];
            }
        } else if (t.kind == Token::Literal) {
            out += t.text;
        } else if (t.kind == Token::Percent) {
            out += '%';
        }
    }
    // Tested after rounding, which may have emptied the digits.
    bool anyDigit = !d.IsZero();
    return withSign && d.negative && anyDigit ? fmt::format("-{}", out) : out;
}

// Accepts one letter and up to two digits, and reports precision -1 when no digits follow. It does
// not check that the letter has a meaning; FormatDecimal treats unhandled letters as a custom
// format.
bool IsStandard(std::string_view f, char& letter, int& precision) {
    if (f.empty() || f.size() > 3) {
        return false;
    }
    char c = f[0];
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) {
        return false;
    }
    for (char p : f.substr(1)) {
        if (p < '0' || p > '9') {
            return false;
        }
    }
    letter = c;
    precision = f.size() > 1 ? std::atoi(std::string(f.substr(1)).c_str()) : -1;
    return true;
}

// The integer itself is passed next to its Decimal because the hex format works on its bits. For
// values that are not integral it goes unused.
std::string FormatDecimal(Decimal d, bool integral, std::int64_t integer, std::string_view format, int significant) {
    char letter = 0;
    int precision = -1;
    if (format.empty()) {
        // Any int64 has at most 19 digits, so integers never turn into exponent form here.
        return integral ? General(d, 19) : General(d, significant);
    }
    if (IsStandard(format, letter, precision)) {
        switch (letter) {
            case 'D':
            case 'd': {
                // The precision is a least digit count without the sign, so -5 with "D2" gives
                // "-05".
                d.Round(0);
                std::string digits = d.IntegerDigits();
                if (static_cast<int>(digits.size()) < precision) {
                    digits.insert(0, precision - digits.size(), '0');
                }
                if (digits.empty()) {
                    digits.assign(1, '0');
                }
                return Sign(d, digits);
            }
            case 'F':
            case 'f':
                return Fixed(d, precision < 0 ? 2 : precision, false);
            case 'N':
            case 'n':
                return Fixed(d, precision < 0 ? 2 : precision, true);
            case 'P':
            case 'p':
                // Multiplies by 100 before rounding: 0.256 with "P0" becomes 25.6 and prints "26
                // %". Zero keeps its point of 0.
                if (!d.IsZero()) {
                    d.point += 2;
                }
                return Fixed(d, precision < 0 ? 2 : precision, false) + " %";
            case 'G':
            case 'g':
                return General(d, precision > 0 ? precision : (integral ? 19 : significant));
            case 'E':
            case 'e':
                return Scientific(d, precision < 0 ? 6 : precision, letter);
            case 'X':
            case 'x':
                // Negative integers show their 64-bit two's complement pattern instead of a minus.
                // Other values leave the switch and are read as a custom format.
                if (integral) {
                    std::string hex = letter == 'X' ? fmt::format("{:X}", static_cast<std::uint64_t>(integer))
                                                    : fmt::format("{:x}", static_cast<std::uint64_t>(integer));
                    if (static_cast<int>(hex.size()) < precision) {
                        hex.insert(0, precision - hex.size(), '0');
                    }
                    return hex;
                }
                break;
            default:
                break;
        }
    }
    std::vector<std::string> sections = SplitSections(format);
    // The negative section writes its own sign or brackets, so the minus is removed. An empty
    // section falls back to the first one, with the sign.
    if (sections.size() > 1 && d.negative && !d.IsZero() && !sections[1].empty()) {
        Decimal positive = d;
        positive.negative = false;
        return Custom(positive, sections[1], false);
    }
    if (sections.size() > 2 && d.IsZero() && !sections[2].empty()) {
        return Custom(d, sections[2], false);
    }
    return Custom(d, sections[0], true);
}

}  // namespace

std::string ToString(std::int64_t value, std::string_view format) {
    // Zero-padded digits ("00" in a clock's text, every frame) need none of the general formatter.
    if (!format.empty() && format.find_first_not_of('0') == std::string_view::npos) {
        // The format's length is the least digit count and the sign comes on top: -5 with "00"
        // gives "-05", as the general path would.
        const std::uint64_t magnitude = value < 0 ? 0 - static_cast<std::uint64_t>(value) : value;
        std::string digits = std::to_string(magnitude);
        if (digits.size() < format.size()) {
            digits.insert(0, format.size() - digits.size(), '0');
        }
        return value < 0 ? "-" + digits : digits;
    }
    return FormatDecimal(FromInt(value), true, value, format, 19);
}

std::string ToString(double value, std::string_view format) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    // Fifteen digits hide binary noise, so 0.1 + 0.2 prints as "0.3". Digits beyond them show as
    // zeros, even when the format asks for more.
    return FormatDecimal(FromFloating(value, 15), false, 0, format, 15);
}

// Needs its own overload: at a double's 15 digits, 0.1f would print as 0.100000001490116, while 7
// digits give "0.1".
std::string ToString(float value, std::string_view format) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    return FormatDecimal(FromFloating(value, 7), false, 0, format, 7);
}

// Copies the text through and replaces each item in a single pass, so braces inside an inserted
// argument are not parsed again.
std::string FormatList(std::string_view composite, const std::vector<FormatArg>& args) {
    std::string out;
    for (std::size_t i = 0; i < composite.size(); ++i) {
        char c = composite[i];
        // Handles only the doubled brace. A lone '}' outside an item falls through and is copied
        // as it is.
        if (c == '}' && i + 1 < composite.size() && composite[i + 1] == '}') {
            out += '}';
            ++i;
            continue;
        }
        if (c != '{') {
            out += c;
            continue;
        }
        if (i + 1 < composite.size() && composite[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        std::size_t close = composite.find('}', i);
        if (close == std::string_view::npos) {
            out += composite.substr(i);
            break;
        }
        std::string_view item = composite.substr(i + 1, close - i - 1);
        std::string_view itemFormat;
        // The format is cut off before looking for an alignment, as it may hold commas itself: in
        // "{0:#,0}" the comma belongs to the format.
        if (auto colon = item.find(':'); colon != std::string_view::npos) {
            itemFormat = item.substr(colon + 1);
            item = item.substr(0, colon);
        }
        int alignment = 0;
        if (auto comma = item.find(','); comma != std::string_view::npos) {
            alignment = std::atoi(std::string(item.substr(comma + 1)).c_str());
            item = item.substr(0, comma);
        }
        bool numeric = !item.empty() && item.find_first_not_of("0123456789 ") == std::string_view::npos;
        // Anything but a number gets an index past the end, so bad names and missing arguments
        // share the branch that copies the item unchanged.
        std::size_t index = numeric ? static_cast<std::size_t>(std::atoi(std::string(item).c_str())) : args.size();
        if (index >= args.size()) {
            out += composite.substr(i, close - i + 1);
            i = close;
            continue;
        }
        std::string text = std::visit(
            [&](const auto& v) -> std::string {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, std::string>) {
                    // Text arguments ignore the item's format; only the alignment applies to them.
                    return v;
                } else {
                    return ToString(v, itemFormat);
                }
            },
            args[index]);
        // The sign picks the side and the size gives the least width, in bytes. For 42, "{0,5}"
        // puts three spaces in front and "{0,-5}" three behind. Longer text is not cut.
        int width = std::abs(alignment);
        if (static_cast<int>(text.size()) < width) {
            auto pad = static_cast<std::size_t>(width) - text.size();
            if (alignment > 0) {
                text.insert(0, pad, ' ');
            } else {
                text.append(pad, ' ');
            }
        }
        out += text;
        i = close;
    }
    return out;
}

}  // namespace engine
