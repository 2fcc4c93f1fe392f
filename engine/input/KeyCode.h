/*
 * Identifies keyboard keys as enum values and pairs them with their text names at compile time.
 * Devices pass the values to InputSystem, which keeps the held, pressed and released keys in sets
 * of them, so lookups compare plain integers. The text is needed only where a key is written by
 * name, as in a file. Enum and table are tied by hand, so a change to one has to be carried into
 * the other.
 */
#pragma once
// Keyboard keys by name (files name them too, e.g. a key field "F10").
#include <array>
#include <string_view>
#include <utility>

namespace engine {

// Values count up from None = 0, so digits and letters form unbroken runs: Alpha0 is 7 and Alpha3
// is 7 + 3 = 10. Inserting a key in the middle renumbers those after it.
enum class KeyCode {
    None,
    Backspace, Tab, Return, Escape, Space, Delete,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    KeypadEnter,
    UpArrow, DownArrow, RightArrow, LeftArrow,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
};

// The unnamed argument is never read; its type picks this overload among the EnumNames functions
// of the other enums.
constexpr std::array<std::pair<KeyCode, std::string_view>, 70> EnumNames(KeyCode) {
    using K = KeyCode;
    // The compiler does not notice a missing row, so add one here with each new key.
    return {{{K::None, "None"},           {K::Backspace, "Backspace"},     {K::Tab, "Tab"},
             {K::Return, "Return"},       {K::Escape, "Escape"},           {K::Space, "Space"},
             {K::Delete, "Delete"},       {K::Alpha0, "Alpha0"},           {K::Alpha1, "Alpha1"},
             {K::Alpha2, "Alpha2"},       {K::Alpha3, "Alpha3"},           {K::Alpha4, "Alpha4"},
             {K::Alpha5, "Alpha5"},       {K::Alpha6, "Alpha6"},           {K::Alpha7, "Alpha7"},
             {K::Alpha8, "Alpha8"},       {K::Alpha9, "Alpha9"},           {K::A, "A"},
             {K::B, "B"},                 {K::C, "C"},                     {K::D, "D"},
             {K::E, "E"},                 {K::F, "F"},                     {K::G, "G"},
             {K::H, "H"},                 {K::I, "I"},                     {K::J, "J"},
             {K::K, "K"},                 {K::L, "L"},                     {K::M, "M"},
             {K::N, "N"},                 {K::O, "O"},                     {K::P, "P"},
             {K::Q, "Q"},                 {K::R, "R"},                     {K::S, "S"},
             {K::T, "T"},                 {K::U, "U"},                     {K::V, "V"},
             {K::W, "W"},                 {K::X, "X"},                     {K::Y, "Y"},
             {K::Z, "Z"},                 {K::KeypadEnter, "KeypadEnter"}, {K::UpArrow, "UpArrow"},
             {K::DownArrow, "DownArrow"}, {K::RightArrow, "RightArrow"},   {K::LeftArrow, "LeftArrow"},
             {K::F1, "F1"},               {K::F2, "F2"},                   {K::F3, "F3"},
             {K::F4, "F4"},               {K::F5, "F5"},                   {K::F6, "F6"},
             {K::F7, "F7"},               {K::F8, "F8"},                   {K::F9, "F9"},
             {K::F10, "F10"},             {K::F11, "F11"},                 {K::F12, "F12"},
             {K::LeftShift, "LeftShift"}, {K::RightShift, "RightShift"},   {K::LeftControl, "LeftControl"},
             {K::RightControl, "RightControl"}, {K::LeftAlt, "LeftAlt"},   {K::RightAlt, "RightAlt"}}};
}

}  // namespace engine
