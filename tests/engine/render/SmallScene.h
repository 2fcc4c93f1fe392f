#pragma once
// The small scene the drawing tests look at: a camera at (0, 1, -5) looking along +Z at a red box of side 1 at
// (0, 1, 0) on layer 8, a clear sky colour, and a screen canvas with a white square in its upper-right corner.
#include <memory>
#include <string>

#include "PictureProbe.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace rendertest {

inline constexpr engine::Color kSky{0.2f, 0.4f, 0.8f, 1};
inline const Rgb kSkyRgb = FromColor(0.2f, 0.4f, 0.8f);

inline bool IsRed(Rgb c) {
    return c.r > 80 && c.g < 30 && c.b < 30;
}

struct SmallScene {
    explicit SmallScene(engine::World& world) : world(world) {
        engine::World::Scope scope(world);
        engine::GameObject& eye = world.CreateGameObject("Eye");
        eye.GetTransform().SetPosition({0, 1, -5});
        camera = &eye.AddComponent<engine::Camera>();
        camera->SetBackgroundColor(kSky);

        box = &world.CreateGameObject("Box");
        box->SetLayer(8);
        box->GetTransform().SetPosition({0, 1, 0});
        box->AddComponent<engine::BoxCollider>();
        auto red = std::make_shared<engine::Material>();
        red->SetMainColor(engine::Color::red);
        box->AddComponent<engine::MeshRenderer>().SetSharedMaterial(red);

        canvas = &world.CreateGameObject("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
        corner = &Element("Corner", {1, 1}, {1, 1}, {-8, -8}, {40, 40});
        corner->AddComponent<engine::Image>();
    }

    // A child of the canvas (or of `parent`), anchored and placed as given.
    engine::GameObject& Element(const std::string& name, engine::Vector2 anchor, engine::Vector2 pivot,
                                engine::Vector2 position, engine::Vector2 size, engine::GameObject* parent = nullptr) {
        engine::GameObject& go = world.CreateGameObject(name, &(parent ? parent : canvas)->GetTransform());
        auto& rect = go.AddComponent<engine::RectTransform>();
        rect.SetAnchorMin(anchor);
        rect.SetAnchorMax(anchor);
        rect.SetPivot(pivot);
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(position);
        return go;
    }

    engine::World& world;
    engine::Camera* camera = nullptr;
    engine::GameObject* box = nullptr;
    engine::GameObject* canvas = nullptr;
    engine::GameObject* corner = nullptr;
};

}  // namespace rendertest
