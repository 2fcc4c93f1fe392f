/*
 * Checks the shape of names, keys, texts and ids before they reach the database or an error
 * message. The checks share one convention: an empty optional means the input passed, otherwise it
 * holds an InvalidRequest error that says what is accepted. They look at the text alone, so
 * whether a name is taken or an id exists is left to the caller. Character classes are compared by
 * ASCII ranges, which keeps the results independent of the process locale.
 */
#include "backend/core/NameRules.h"

#include <fmt/format.h>

namespace backend {

namespace {

bool IsAlnum(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Empty text passes, so each caller sets its own minimum length.
bool OnlyOf(std::string_view text, std::string_view extra) {
    for (char c : text) {
        if (!IsAlnum(c) && extra.find(c) == std::string_view::npos) {
            return false;
        }
    }
    return true;
}

Error Invalid(std::string message) {
    return Error::Make(ErrorCode::InvalidRequest, std::move(message));
}

}  // namespace

// Bytes outside A-Z are copied unchanged, so multi-byte UTF-8 sequences survive and "É" is not
// folded to "é".
std::string FoldName(std::string_view name) {
    std::string folded(name);
    for (char& c : folded) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return folded;
}

// Walks the text one code point at a time: the lead byte gives the number of continuation bytes
// and the top bits of the value. Empty text is valid.
bool IsValidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        int extra = 0;
        std::uint32_t cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        // i + extra is the index of the sequence's last byte. A three-byte lead at index 0 of a
        // two-byte text gives 2 >= 2 and is refused before the loop below could read past the end.
        if (i + static_cast<std::size_t>(extra) >= text.size()) {
            return false;
        }
        for (int k = 1; k <= extra; ++k) {
            const auto cc = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((cc & 0xC0) != 0x80) {
                return false;
            }
            // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Smallest code point that needs each length, indexed by the number of continuation bytes.
        // It refuses overlong forms: C0 AF decodes to 0x2F, which is below 0x80. Surrogates and
        // values above 0x10FFFF are not characters either.
        const std::uint32_t minimum[] = {0, 0x80, 0x800, 0x10000};
        if (cp < minimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            return false;
        }
        i += static_cast<std::size_t>(extra) + 1;
    }
    return true;
}

std::optional<Error> CheckDisplayName(std::string_view name) {
    if (name.size() < 3 || name.size() > 24 || !OnlyOf(name, "_-.")) {
        return Invalid("a name has 3 to 24 characters: letters, digits, '_', '-' or '.'");
    }
    return std::nullopt;
}

std::optional<Error> CheckEmail(std::string_view email) {
    const auto at = email.find('@');
    const bool shaped = at != std::string_view::npos && at > 0 && email.find('@', at + 1) == std::string_view::npos &&
                        email.find('.', at + 2) != std::string_view::npos && email.back() != '.';
    bool clean = true;
    for (char c : email) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u >= 0x7F || c == '"' || c == '\\' || c == '<' || c == '>') {
            clean = false;
        }
    }
    if (!shaped || !clean || email.size() > 254) {
        return Invalid("the e-mail address is not valid");
    }
    return std::nullopt;
}

std::optional<Error> CheckPassword(std::string_view password) {
    if (password.size() < 6 || password.size() > 128) {
        return Invalid("a password has 6 to 128 characters");
    }
    return std::nullopt;
}

std::optional<Error> CheckDataKey(std::string_view key) {
    if (key.empty() || key.size() > 64 || !OnlyOf(key, "_-./")) {
        // The key is echoed in the message, cut to 64 bytes so that an oversized key does not make
        // an oversized error.
        return Invalid(fmt::format("the key '{}' is not valid (1 to 64 of letters, digits, '_', '-', '.', '/')",
                                   key.substr(0, 64)));
    }
    return std::nullopt;
}

std::optional<Error> CheckIdentifier(std::string_view what, std::string_view name) {
    if (name.empty() || name.size() > 64 || !OnlyOf(name, "_-.")) {
        return Invalid(fmt::format("the {} name is not valid (1 to 64 of letters, digits, '_', '-', '.')", what));
    }
    return std::nullopt;
}

std::optional<Error> CheckGroupName(std::string_view name) {
    bool control = false;
    for (char c : name) {
        const auto u = static_cast<unsigned char>(c);
        // Bytes from 0x80 up pass here and are judged by IsValidUtf8 below.
        if (u < 0x20 || u == 0x7F) {
            control = true;
        }
    }
    // The length test comes first, so front() and back() are not called on an empty name.
    if (name.size() < 3 || name.size() > 32 || control || !IsValidUtf8(name) || name.front() == ' ' ||
        name.back() == ' ') {
        return Invalid("a group name has 3 to 32 characters, no control characters and no outer spaces");
    }
    return std::nullopt;
}

std::optional<Error> CheckText(std::string_view what, std::string_view text, std::size_t maxBytes) {
    if (text.size() > maxBytes) {
        return Invalid(fmt::format("the {} is longer than {} bytes", what, maxBytes));
    }
    if (!IsValidUtf8(text)) {
        return Invalid(fmt::format("the {} is not valid UTF-8", what));
    }
    return std::nullopt;
}

std::optional<Error> CheckCountry(std::string_view country) {
    const bool ok = country.empty() || (country.size() == 2 && country[0] >= 'A' && country[0] <= 'Z' &&
                                        country[1] >= 'A' && country[1] <= 'Z');
    if (!ok) {
        return Invalid("a country is a two-letter upper-case code");
    }
    return std::nullopt;
}

std::optional<Error> CheckId(std::string_view what, std::string_view id) {
    // Upper-case hex is refused as well, so an id has one spelling and can be compared as plain
    // text.
    bool hex = !id.empty() && id.size() <= 64;
    for (char c : id) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            hex = false;
        }
    }
    if (!hex) {
        return Invalid(fmt::format("the {} is not a valid id", what));
    }
    return std::nullopt;
}

}  // namespace backend
