#pragma once
// What a person would see of an interface element, and what its canvases and groups allow.
#include "engine/tools/Color.h"

namespace engine {

class GameObject;
class Canvas;

namespace ui {

// The nearest canvas at or above the object, or null.
Canvas* CanvasOf(const GameObject& object);
// Every canvas at or above the object is enabled, and there is at least one.
bool CanvasesEnabled(const GameObject& object);
// The product of the enabled canvas groups' alphas at and above the object.
float GroupAlpha(const GameObject& object);
bool GroupsInteractable(const GameObject& object);
bool GroupsBlockRaycasts(const GameObject& object);
// On screen for a person: active in the hierarchy, under enabled canvases, a group alpha above 0, and when it
// has a graphic, that graphic enabled with a visible colour whose alpha is above 0.
bool IsShown(const GameObject& object);

}  // namespace ui
}  // namespace engine
