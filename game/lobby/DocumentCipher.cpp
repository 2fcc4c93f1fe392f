/*
 * Turns text into base64 of DES-enciphered blocks and back, using an 8-byte key. Encipher pads,
 * encrypts and encodes; Decipher undoes these steps in reverse and returns nullopt as soon as one
 * does not fit, which lets the caller treat the text as plain.
 */
#include "game/lobby/DocumentCipher.h"

#include <openssl/des.h>
#include <openssl/evp.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace game {

namespace {

constexpr std::size_t kBlock = 8;

std::string ToBase64(const std::vector<unsigned char>& bytes) {
    // Four characters for every three bytes begun: 16 bytes need 24. The encoder's closing NUL
    // lands on the string's own terminator.
    std::string out(4 * ((bytes.size() + 2) / 3), '\0');
    const int written =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes.data(), static_cast<int>(bytes.size()));
    out.resize(static_cast<std::size_t>(std::max(written, 0)));
    return out;
}

std::optional<std::vector<unsigned char>> FromBase64(std::string_view text) {
    if (text.empty() || text.size() % 4 != 0) {
        return std::nullopt;
    }
    std::vector<unsigned char> out(text.size() / 4 * 3);
    const int written =
        EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (written < 0) {
        return std::nullopt;
    }
    // The decoder counts the '=' padding as bytes.
    std::size_t length = static_cast<std::size_t>(written);
    // For 16 bytes the text has 24 characters ending in "==", the decoder reports 18, and two are
    // taken off. The length check above keeps the subtraction from wrapping.
    for (std::size_t i = text.size(); i > text.size() - 2 && text[i - 1] == '='; --i) {
        --length;
    }
    out.resize(length);
    return out;
}

// Works in place, one block at a time. A trailing partial block would stay untouched, so both
// callers pass whole blocks.
void Crypt(const std::array<unsigned char, 8>& key, std::vector<unsigned char>& bytes, int direction) {
    DES_cblock keyBlock;
    std::memcpy(keyBlock, key.data(), kBlock);
    DES_key_schedule schedule;
    DES_set_key_unchecked(&keyBlock, &schedule);
    for (std::size_t at = 0; at + kBlock <= bytes.size(); at += kBlock) {
        DES_cblock in;
        DES_cblock out;
        std::memcpy(in, bytes.data() + at, kBlock);
        DES_ecb_encrypt(&in, &out, &schedule, direction);
        std::memcpy(bytes.data() + at, out, kBlock);
    }
    // OPENSSL_cleanse is used because a plain memset of memory about to go out of scope may be
    // optimised away.
    OPENSSL_cleanse(&schedule, sizeof(schedule));
    OPENSSL_cleanse(keyBlock, sizeof(keyBlock));
}

}  // namespace

std::optional<DocumentCipher> DocumentCipher::FromKey(std::string_view key) {
    if (key.size() != kKeyLength) {
        return std::nullopt;
    }
    std::array<unsigned char, kKeyLength> bytes{};
    std::memcpy(bytes.data(), key.data(), kKeyLength);
    return DocumentCipher(bytes);
}

std::string DocumentCipher::Encipher(std::string_view text) const {
    // Always 1 to 8, so there is padding to strip even for full blocks: 13 bytes get 3 and become
    // 16, while 16 get 8 and become 24.
    const std::size_t pad = kBlock - text.size() % kBlock;
    std::vector<unsigned char> bytes(text.begin(), text.end());
    bytes.insert(bytes.end(), pad, static_cast<unsigned char>(pad));
    Crypt(m_key, bytes, DES_ENCRYPT);
    return ToBase64(bytes);
}

std::optional<std::string> DocumentCipher::Decipher(std::string_view text) const {
    std::optional<std::vector<unsigned char>> bytes = FromBase64(text);
    if (!bytes || bytes->empty() || bytes->size() % kBlock != 0) {
        return std::nullopt;
    }
    Crypt(m_key, *bytes, DES_DECRYPT);
    const std::size_t pad = bytes->back();
    // The range is tested first, so the iterator below cannot step before the start. Each padding
    // byte must equal the count, which catches most wrong keys.
    if (pad == 0 || pad > kBlock ||
        !std::all_of(bytes->end() - static_cast<std::ptrdiff_t>(pad), bytes->end(),
                     [pad](unsigned char b) { return b == pad; })) {
        return std::nullopt;
    }
    return std::string(bytes->begin(), bytes->end() - static_cast<std::ptrdiff_t>(pad));
}

}  // namespace game
