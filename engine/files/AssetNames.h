#pragma once
// Names of scenes, templates and assets become file paths: only plain names pass.
#include <string>
#include <string_view>

namespace engine {

// Empty when `name` is usable ("Map_01", "animation/Rifle"), otherwise why not. Segments separated by '/',
// each of letters, digits, ' ', '_', '-', '.', none empty or "." or "..", at most 200 characters in all.
std::string InvalidAssetName(std::string_view name);

}  // namespace engine
