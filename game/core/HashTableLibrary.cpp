/*
 * Turns shader property and animator names into integer ids once, during static initialisation, so
 * that code setting them often passes an int and skips the string lookup. Initialisation order
 * across source files is not fixed, so another file's static initialiser must not read these
 * constants: it could still see 0.
 */
#include "game/core/HashTableLibrary.h"

#include "engine/anim/Animator.h"
#include "engine/render/Material.h"

namespace game {

namespace {
// Shader properties and animator names have separate id functions, so an id from one must not be
// passed to the other's setters.
int Shader(const char* name) {
    return engine::Material::PropertyToID(name);
}
int Anim(const char* name) {
    return engine::Animator::StringToHash(name);
}
}  // namespace

// The string must match the shader's property name exactly; the constant's own name plays no part
// in the lookup.
const int HashTableLibrary::Mat_Color = Shader("_TintColor");
const int HashTableLibrary::Mat_MaskMap = Shader("_MaskTex");
const int HashTableLibrary::Mat_Normal = Shader("_BumpMap");
const int HashTableLibrary::Mat_UseRim = Shader("_UseRim");
const int HashTableLibrary::Mat_RimColor = Shader("_RimColor");
const int HashTableLibrary::Mat_RimSize = Shader("_RimSize");

const int HashTableLibrary::Anim_Horizontal = Anim("Horizontal");
const int HashTableLibrary::Anim_Vertical = Anim("Vertical");
const int HashTableLibrary::Anim_Speed = Anim("Speed");
const int HashTableLibrary::Anim_State = Anim("State");
const int HashTableLibrary::Anim_UpperState = Anim("UpperState");
// Several constants differ from the string they hash, here LookAngleX against "VerAimAngle", so
// search the animator for the string.
const int HashTableLibrary::Anim_LookAngleX = Anim("VerAimAngle");
const int HashTableLibrary::Anim_Leaning = Anim("Leaning");
const int HashTableLibrary::Anim_RifleFire = Anim("RifleFire");
const int HashTableLibrary::Anim_PistolFire = Anim("PistolFire");
const int HashTableLibrary::Anim_ShieldFire = Anim("Shield_Fire");
const int HashTableLibrary::Anim_FlameFire = Anim("FlameFire");
const int HashTableLibrary::Anim_GunType = Anim("GunType");
const int HashTableLibrary::Anim_Dead = Anim("dead");
const int HashTableLibrary::Anim_DeathType = Anim("DeathType");
const int HashTableLibrary::Anim_AI_Vertical = Anim("ver");
const int HashTableLibrary::Anim_AI_Horizontal = Anim("hor");
const int HashTableLibrary::Anim_AI_Vault = Anim("Vault");
const int HashTableLibrary::Anim_AI_LookAngleX = Anim("upDown");
const int HashTableLibrary::Anim_Knocked = Anim("Knocked");
const int HashTableLibrary::UseTablet = Anim("IsUsingTablet");
const int HashTableLibrary::PlayHealAnim = Anim("OnHeal");
const int HashTableLibrary::Anim_LeftHit = Anim("Left Hit");
const int HashTableLibrary::Anim_RightHit = Anim("Right Hit");
const int HashTableLibrary::Anim_TakeDown = Anim("OnTakeDown");
const int HashTableLibrary::Anim_TakeDownType = Anim("TakeDownType");
const int HashTableLibrary::Anim_MeleeFire = Anim("FireKnife");
// The same string as Anim_MeleeFire gives the same id, so the animator cannot tell these three
// apart. Giving one its own animation needs a new string here and in the animator.
const int HashTableLibrary::Anim_DropC4 = Anim("FireKnife");
const int HashTableLibrary::Anim_DetonateC4 = Anim("FireKnife");

}  // namespace game
