#pragma once
// The engine ids of the shader properties and animator names that the match's bodies and weapons set often,
// computed once from their names when the program starts: animator parameters and material properties are
// addressed through these.
namespace game {

struct HashTableLibrary {
    HashTableLibrary() = delete;

    // Shader properties.
    static const int Mat_Color;     // "_TintColor"
    static const int Mat_MaskMap;   // "_MaskTex"
    static const int Mat_Normal;    // "_BumpMap"
    static const int Mat_UseRim;    // "_UseRim"
    static const int Mat_RimColor;  // "_RimColor"
    static const int Mat_RimSize;   // "_RimSize"

    // Animator parameters and states.
    static const int Anim_Horizontal;     // "Horizontal"
    static const int Anim_Vertical;       // "Vertical"
    static const int Anim_Speed;          // "Speed"
    static const int Anim_State;          // "State"
    static const int Anim_UpperState;     // "UpperState"
    static const int Anim_LookAngleX;     // "VerAimAngle"
    static const int Anim_Leaning;        // "Leaning"
    static const int Anim_RifleFire;      // "RifleFire"
    static const int Anim_PistolFire;     // "PistolFire"
    static const int Anim_ShieldFire;     // "Shield_Fire"
    static const int Anim_FlameFire;      // "FlameFire"
    static const int Anim_GunType;        // "GunType"
    static const int Anim_Dead;           // "dead"
    static const int Anim_DeathType;      // "DeathType"
    static const int Anim_AI_Vertical;    // "ver"
    static const int Anim_AI_Horizontal;  // "hor"
    static const int Anim_AI_Vault;       // "Vault"
    static const int Anim_AI_LookAngleX;  // "upDown"
    static const int Anim_Knocked;        // "Knocked"
    static const int UseTablet;           // "IsUsingTablet"
    static const int PlayHealAnim;        // "OnHeal"
    static const int Anim_LeftHit;        // "Left Hit"
    static const int Anim_RightHit;       // "Right Hit"
    static const int Anim_TakeDown;       // "OnTakeDown"
    static const int Anim_TakeDownType;   // "TakeDownType"
    static const int Anim_MeleeFire;      // "FireKnife"
    // Dropping and detonating a placed charge play the knife's state.
    static const int Anim_DropC4;      // "FireKnife"
    static const int Anim_DetonateC4;  // "FireKnife"
};

}  // namespace game
