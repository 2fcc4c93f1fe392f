#pragma once
// Renderers as state: enabled flag, shared materials and the renderer's own copies, bounds, and whether any
// enabled camera sees it. The rendering system works visibility out once a frame (Render phase) and calls
// OnBecameVisible / OnBecameInvisible on the object's components when it changes.
//
// Scene fields: "Materials" (material asset names), "BoundsCenter" (local offset), "BoundsSize".
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/files/AssetRef.h"
#include "engine/render/Material.h"

namespace engine {

class Renderer : public Component {
public:
    std::shared_ptr<Material> SharedMaterial() const { return m_materials.empty() ? nullptr : m_materials[0]; }
    void SetSharedMaterial(std::shared_ptr<Material> material);
    const std::vector<std::shared_ptr<Material>>& SharedMaterials() const { return m_materials; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    // The renderer's own copy of its first material, made on first use (it then replaces the shared one).
    std::shared_ptr<Material> GetMaterial();
    // Own copies of every material, made on first use; changing them touches no other renderer.
    const std::vector<std::shared_ptr<Material>>& GetMaterials();

    bool IsVisible() const { return m_visible; }
    // The bounds as authored, in the object's space.
    Vector3 BoundsCenter() const { return m_boundsCenter; }
    Vector3 BoundsSize() const { return m_boundsSize; }
    // A sphere around the bounds in world space.
    Vector3 BoundsWorldCenter() const;
    float BoundsWorldRadius() const;

    template <class V>
    void Fields(V& v) {
        v("Materials", m_materialRefs);
        v("BoundsCenter", m_boundsCenter);
        v("BoundsSize", m_boundsSize);
    }

    void Awake() override;
    void OnDestroy() override;

private:
    friend class RenderingSystem;
    std::vector<AssetRef<Material>> m_materialRefs;
    std::vector<std::shared_ptr<Material>> m_materials;
    std::vector<bool> m_ownCopy;
    Vector3 m_boundsCenter;
    Vector3 m_boundsSize = Vector3::one;
    bool m_visible = false;
};

class MeshRenderer : public Renderer {};
class SkinnedMeshRenderer : public Renderer {};
class ParticleSystemRenderer : public Renderer {};

}  // namespace engine
