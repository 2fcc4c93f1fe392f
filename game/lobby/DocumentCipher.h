#pragma once
// The optional enciphering of the local player database's stored document: DES in ECB mode with PKCS #7 padding
// over the text's bytes, written as Base64. DES is a weak cipher; it stays because the stored form is the game's
// own. The key is an installation setting (8 bytes) and never has a built-in value.
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace game {

class DocumentCipher {
public:
    static constexpr std::size_t kKeyLength = 8;

    // Nothing unless the key is exactly 8 bytes.
    static std::optional<DocumentCipher> FromKey(std::string_view key);

    std::string Encipher(std::string_view text) const;
    // Nothing when the text is not Base64 of whole cipher blocks or its padding does not check out (a damaged
    // text, or one written with another key).
    std::optional<std::string> Decipher(std::string_view text) const;

private:
    explicit DocumentCipher(const std::array<unsigned char, kKeyLength>& key) : m_key(key) {}

    std::array<unsigned char, kKeyLength> m_key;
};

}  // namespace game
