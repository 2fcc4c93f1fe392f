/*
 * Keeps a renderer's materials and registers it with its world's rendering system between Awake
 * and OnDestroy. Two lists run in parallel: the materials, and flags telling which of them are
 * already this renderer's own copies. Each method that changes the length of one must change the
 * other.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Registration.h"
#include "engine/core/World.h"
#include "engine/render/RenderingSystem.h"

namespace engine {

void Renderer::Awake() {
    m_materials.clear();
    for (const auto& ref : m_materialRefs) {
        std::shared_ptr<Material> m = ref.Get();
        if (m && m->Name().empty()) {
            m->SetName(ref.name);
        }
        // An unresolved reference is kept as null, so material indexes still match the authored
        // list.
        m_materials.push_back(std::move(m));
    }
    m_ownCopy.assign(m_materials.size(), false);
    RenderingSystem::Of(GetWorld()).AddRenderer(*this);
}

void Renderer::OnDestroy() {
    RenderingSystem::Of(GetWorld()).RemoveRenderer(*this);
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (m_materials.empty()) {
        m_materials.push_back(std::move(material));
        m_ownCopy.push_back(false);
        return;
    }
    m_materials[0] = std::move(material);
    // The new material is shared again, so the next GetMaterial copies it afresh.
    m_ownCopy[0] = false;
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    m_materials = std::move(materials);
    m_ownCopy.assign(m_materials.size(), false);
}

std::shared_ptr<Material> Renderer::GetMaterial() {
    if (m_materials.empty() || !m_materials[0]) {
        return nullptr;
    }
    // The flag limits this to one copy; later calls return that same object, and so does
    // SharedMaterial.
    if (!m_ownCopy[0]) {
        m_materials[0] = m_materials[0]->Copy();
        m_ownCopy[0] = true;
    }
    return m_materials[0];
}

const std::vector<std::shared_ptr<Material>>& Renderer::GetMaterials() {
    for (std::size_t i = 0; i < m_materials.size(); ++i) {
        if (m_materials[i] && !m_ownCopy[i]) {
            m_materials[i] = m_materials[i]->Copy();
            m_ownCopy[i] = true;
        }
    }
    return m_materials;
}

Vector3 Renderer::BoundsWorldCenter() const {
    return GetTransform().TransformPoint(m_boundsCenter);
}

float Renderer::BoundsWorldRadius() const {
    // Half the diagonal of the scaled box: a 3 by 4 by 0 box at scale 1 gives 2.5.
    return 0.5f * Vector3::Scale(m_boundsSize, GetTransform().LossyScale()).Magnitude();
}

ENGINE_REGISTER_COMPONENT(engine::MeshRenderer, "MeshRenderer", 0);
ENGINE_REGISTER_COMPONENT(engine::SkinnedMeshRenderer, "SkinnedMeshRenderer", 0);
ENGINE_REGISTER_COMPONENT(engine::ParticleSystemRenderer, "ParticleSystemRenderer", 0);

}  // namespace engine
