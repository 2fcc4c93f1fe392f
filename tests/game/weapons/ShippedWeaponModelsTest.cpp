// The shipped first-person models: each one a gun whose record is the weapon table's entry of its weapon id,
// driven by an animation driver whose clips exist, and, for the weapons with attachments, a reader whose slot
// lists name attachments of the shipped catalogue.
#include <gtest/gtest.h>

#include "../GameTestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/files/Instantiate.h"
#include "game/loadout/CustomizeData.h"
#include "game/loadout/vx_ReadCustom.h"
#include "game/weapons/FirstPersonModelData.h"
#include "game/weapons/WeaponAnimation.h"
#include "game/weapons/WeaponData.h"
#include "game/weapons/vx_Gun.h"

using namespace game;

// Walks the model table and the weapon table side by side by index, the index being the weapon id,
// and makes a real object of each listed model. Checks on pointers are fatal because the lines
// after them dereference the result.
TEST(ShippedWeaponModels, EveryModelCarriesItsWeaponsRecord) {
    engine::World world(gametest::QuietWorld());
    // The table lookups and Instantiate below are given no world, so the scope is opened before
    // them and kept for the whole test.
    engine::World::Scope scope(world);
    const WeaponData* weapons = WeaponData::Instance();
    const FirstPersonModelData* models = FirstPersonModelData::Instance();
    ASSERT_TRUE(weapons && models) << gametest::ErrorsOf(world);
    // Equal sizes are required first, since each model row is paired with the weapon record at the
    // same index.
    ASSERT_EQ(models->AllWeapons.size(), weapons->AllWeapons.size());
    // Counts the models with a reader, so that the attachment checks cannot pass simply because no
    // model had one.
    int readers = 0;
    for (std::size_t id = 0; id < models->AllWeapons.size(); ++id) {
        const FPVModelLibrary& row = models->AllWeapons[id];
        const vx_GunInfo& record = weapons->GetWeapon(static_cast<std::int32_t>(id));
        EXPECT_EQ(row.WeaponName, record.Name);
        ASSERT_FALSE(row.FPSTemplate.empty()) << record.Name;
        // A weapon whose record lists no templates may still have one model; one that lists three
        // may have up to three.
        EXPECT_LE(row.FPSTemplate.size(), std::max<std::size_t>(1, record.m_AllTemplates.size())) << record.Name;
        for (const engine::TemplateRef& model : row.FPSTemplate) {
            engine::GameObject* object = engine::Instantiate(model);
            ASSERT_TRUE(object) << model.name << "\n" << gametest::ErrorsOf(world);
            const vx_Gun* gun = object->GetComponent<vx_Gun>();
            ASSERT_TRUE(gun) << model.name;
            EXPECT_EQ(gun->GunID, static_cast<std::int32_t>(id)) << model.name;
            // Compares the whole record, so a value changed in the table but not in the model, or
            // the reverse, fails here.
            EXPECT_TRUE(gun->Info == record) << model.name << " differs from the table's " << record.Name;
            ASSERT_TRUE(gun->Animat) << model.name;
            EXPECT_GT(gun->Animat->GetDrawLength(), 0) << model.name << ": the draw needs a clip";
            if (gun->reader) {
                ++readers;
                // The lists are taken by address, because a braced list of the vectors themselves
                // would copy them.
                for (const auto* list : {&gun->reader->Customizer.Barrel, &gun->reader->Customizer.Mag}) {
                    for (const vx_AttachInfoMin& entry : *list) {
                        EXPECT_TRUE(CustomizeData::Instance()->GetAttachment(entry.ID)) << model.name;
                    }
                }
            }
        }
    }
    EXPECT_GT(readers, 0) << "some models take attachments";
    // Catches errors that were logged while the models were made even though the objects passed
    // the checks above.
    EXPECT_EQ(gametest::ErrorsOf(world), "");
}
