/*
 * Turns parsed file nodes into GameObjects in two passes. BuildList or BuildOne first walks the
 * nodes through BuildNode, which makes an object, attaches it to its parent, adds its components
 * and recurses into its children; component fields are only queued in m_pending on the way.
 * ReadFields then works off that queue, when the ids of the whole file are in m_ids. A node with a
 * template goes to BuildInstance, which runs a nested builder on the template's file and takes
 * over its objects. Faults gather in m_ctx while the walk goes on, so the objects may be used only
 * when the build call returned true.
 */
#include "engine/files/ObjectBuilder.h"

#include <algorithm>
#include <initializer_list>

#include "engine/core/ProjectSettings.h"
#include "engine/core/World.h"
#include "engine/files/AssetStore.h"
#include "engine/files/FieldVisitors.h"
#include "engine/files/TemplateLibrary.h"

namespace engine {

namespace {
// Ends templates that contain themselves: the outermost builder has depth 0, a nested one is 1
// deeper, and a builder at depth 16 refuses any further instance.
constexpr int kMaxTemplateDepth = 16;

// One "unknown field" error for each member of `node` that is not in `known`.
void ReportUnknown(const Data& node, std::initializer_list<std::string_view> known, ReadContext& ctx) {
    for (const std::string& key : node.Keys()) {
        if (std::find(known.begin(), known.end(), key) == known.end()) {
            ctx.PushField(key);
            ctx.Error("unknown field");
            ctx.PopField();
        }
    }
}
}  // namespace

// m_file copies the name before m_ctx takes it by move, which holds because m_file is declared
// ahead of m_ctx. The callbacks capture this, so a builder must stay at its address.
ObjectBuilder::ObjectBuilder(World& world, std::string file, int depth)
    : m_world(world), m_file(file), m_depth(depth), m_ctx(std::move(file)) {
    m_ctx.resolveObject = [this](std::string_view id) -> GameObject* {
        // Searches m_ids at the time of the call, so it finds objects registered after the
        // constructor ran.
        auto it = m_ids.find(id);
        return it == m_ids.end() ? nullptr : it->second;
    };
    m_ctx.checkTemplate = [this](std::string_view name) { return m_world.Static<TemplateLibrary>().Check(name); };
    m_ctx.checkAsset = [this](std::string_view name, const std::type_info&) {
        return m_world.Static<AssetStore>().Check(name);
    };
    m_ctx.layerOf = [this](std::string_view name) { return m_world.Settings().NameToLayer(name); };
}

ObjectBuilder::~ObjectBuilder() = default;

bool ObjectBuilder::BuildList(Data objects) {
    if (!objects.IsArray()) {
        m_ctx.Error(std::string("expected a list of objects, found ") + objects.KindName());
        return false;
    }
    for (std::size_t i = 0; i < objects.Size(); ++i) {
        if (GameObject* root = BuildNode(objects.At(i), nullptr, "", true)) {
            m_roots.push_back(root);
        }
    }
    // Must follow the loop: a field of the first object may name the id of the last.
    ReadFields();
    return !m_ctx.Failed();
}

bool ObjectBuilder::BuildOne(Data object) {
    if (GameObject* root = BuildNode(object, nullptr, "", true)) {
        m_roots.push_back(root);
    }
    ReadFields();
    return !m_ctx.Failed();
}

// Touches only what the node mentions. BuildInstance calls this on the finished template root, so
// members absent from an instance keep the template's values.
void ObjectBuilder::ApplyCommon(Data node, GameObject& go, bool isRoot, const std::string& path) {
    m_ctx.SetObject(path);
    m_ctx.SetComponent("");
    // True only when the member is present and reading it added no error, judged by the error
    // count before and after.
    auto field = [&](std::string_view key, auto& value) {
        auto d = node.Find(key);
        if (!d) {
            return false;
        }
        m_ctx.PushField(key);
        std::size_t before = m_ctx.Errors().size();
        FieldCodec<std::decay_t<decltype(value)>>::Read(*d, value, m_ctx);
        m_ctx.PopField();
        return m_ctx.Errors().size() == before;
    };
    std::string text;
    if (field("name", text)) {
        go.SetName(text);
    }
    if (field("id", text)) {
        // emplace keeps the first owner: when two objects have the id 'door', references go to the
        // earlier one and the later one gets the error.
        if (!m_ids.emplace(text, &go).second) {
            m_ctx.PushField("id");
            m_ctx.Error("the id '" + text + "' is used twice in this file");
            m_ctx.PopField();
        }
    }
    if (field("tag", text)) {
        if (m_world.Settings().HasTag(text)) {
            go.m_tag = text;
        } else {
            m_ctx.PushField("tag");
            m_ctx.Error("'" + text + "' is not a tag of the project settings");
            m_ctx.PopField();
        }
    }
    if (field("layer", text)) {
        int layer = m_world.Settings().NameToLayer(text);
        if (layer >= 0) {
            go.m_layer = layer;
        } else {
            m_ctx.PushField("layer");
            m_ctx.Error("'" + text + "' is not a layer of the project settings");
            m_ctx.PopField();
        }
    }
    bool flag = true;
    if (field("active", flag)) {
        go.m_activeSelf = flag;
    }
    Transform& t = go.GetTransform();
    Vector3 v = t.LocalPosition();
    if (field("position", v)) {
        t.SetLocalPosition(v);
    }
    Quaternion q = t.LocalRotation();
    if (field("rotation", q)) {
        t.SetLocalRotation(q);
    }
    v = t.LocalScale();
    if (field("scale", v)) {
        t.SetLocalScale(v);
    }
    flag = false;
    if (field("persistent", flag) && flag) {
        // Depth 0 is the file being loaded. A template's own root that asks for persistence in a
        // nested builder is passed over without an error; the instance node decides.
        if (isRoot && m_depth == 0) {
            m_persistentRoots.push_back(&go);
        } else if (!isRoot) {
            m_ctx.PushField("persistent");
            m_ctx.Error("only root objects can be persistent");
            m_ctx.PopField();
        }
    }
}

// Each way out of a loop round pops the index pushed at its start, as a leftover entry would
// appear in the field path of later errors. A component with a bad type is skipped and the rest
// are still added.
void ObjectBuilder::AddComponents(Data list, GameObject& go, const std::string& path) {
    m_ctx.SetObject(path);
    m_ctx.PushField("components");
    if (!fields::ExpectList(list, m_ctx)) {
        m_ctx.PopField();
        return;
    }
    for (std::size_t i = 0; i < list.Size(); ++i) {
        Data node = list.At(i);
        m_ctx.PushIndex(i);
        if (!node.IsObject()) {
            m_ctx.Error(std::string("expected a component object, found ") + node.KindName());
            m_ctx.PopField();
            continue;
        }
        ReportUnknown(node, {"type", "enabled", "fields"}, m_ctx);
        auto typeNode = node.Find("type");
        if (!typeNode || !typeNode->IsString()) {
            m_ctx.Error("a component needs a \"type\" name");
            m_ctx.PopField();
            continue;
        }
        std::string typeName = typeNode->AsString();
        const ComponentType* type = ComponentRegistry::Instance().Find(typeName);
        if (!type || !type->create) {
            m_ctx.Error("unknown component type '" + typeName + "'");
            m_ctx.PopField();
            continue;
        }
        Component& c = go.Attach(type->create(), *type);
        if (auto enabled = node.Find("enabled")) {
            bool flag = true;
            m_ctx.PushField("enabled");
            std::size_t before = m_ctx.Errors().size();
            FieldCodec<bool>::Read(*enabled, flag, m_ctx);
            m_ctx.PopField();
            if (m_ctx.Errors().size() == before) {
                c.SetEnabled(flag);
            }
        }
        if (auto f = node.Find("fields")) {
            // Ids further down the file aren't known yet, so reading waits. A component without
            // "fields" is not queued, and this builder then never calls its readFields.
            m_pending.push_back({&c, *f, path, m_file});
        }
        m_ctx.PopField();
    }
    m_ctx.PopField();
}

// Returns null only after an error was noted. Callers can therefore ignore a null child, and a
// build without errors is sure to have its root.
GameObject* ObjectBuilder::BuildNode(Data node, Transform* parent, const std::string& parentPath, bool isRoot) {
    m_ctx.SetObject(parentPath);
    m_ctx.SetComponent("");
    if (!node.IsObject()) {
        m_ctx.Error(std::string("expected an object, found ") + node.KindName());
        return nullptr;
    }
    auto nameNode = node.Find("name");
    // The name is needed early for error paths: 'Gun' under 'Ship' gives 'Ship/Gun'. A name that
    // isn't a string counts as 'GameObject' here; ApplyCommon reads the member again.
    std::string name = nameNode && nameNode->IsString() ? nameNode->AsString() : "GameObject";
    std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    // Branches before the unknown-field check because the two shapes differ: "components" and
    // "children" are errors in an instance, "fields" is one in a plain object.
    if (node.Find("template")) {
        return BuildInstance(node, parent, path, isRoot);
    }

    m_ctx.SetObject(path);
    ReportUnknown(node,
                  {"name", "id", "tag", "layer", "active", "position", "rotation", "scale", "persistent", "components",
                   "children"},
                  m_ctx);
    auto owned = std::make_unique<GameObject>(m_world, name);
    GameObject* go = owned.get();
    m_objects.push_back(std::move(owned));
    if (parent) {
        go->GetTransform().AttachTo(parent);
    }
    ApplyCommon(node, *go, isRoot, path);
    if (auto list = node.Find("components")) {
        AddComponents(*list, *go, path);
    }
    if (auto children = node.Find("children")) {
        m_ctx.SetObject(path);
        m_ctx.PushField("children");
        bool ok = fields::ExpectList(*children, m_ctx);
        m_ctx.PopField();
        if (ok) {
            for (std::size_t i = 0; i < children->Size(); ++i) {
                BuildNode(children->At(i), &go->GetTransform(), path, false);
            }
        }
    }
    return go;
}

// The template is built completely, its fields included, before this node changes it, so the
// overrides win. A fault anywhere in the template drops the whole instance.
GameObject* ObjectBuilder::BuildInstance(Data node, Transform* parent, const std::string& path, bool isRoot) {
    m_ctx.SetObject(path);
    ReportUnknown(
        node,
        {"template", "name", "id", "tag", "layer", "active", "position", "rotation", "scale", "persistent", "fields"},
        m_ctx);
    auto templateNode = node.Find("template");
    m_ctx.PushField("template");
    if (!templateNode->IsString()) {
        m_ctx.Error("expected a template name");
        m_ctx.PopField();
        return nullptr;
    }
    std::string templateName = templateNode->AsString();
    if (m_depth >= kMaxTemplateDepth) {
        m_ctx.Error("templates are nested more than " + std::to_string(kMaxTemplateDepth) + " deep");
        m_ctx.PopField();
        return nullptr;
    }
    std::string error;
    auto& library = m_world.Static<TemplateLibrary>();
    auto doc = library.Parsed(templateName, error);
    if (!doc) {
        m_ctx.Error(error);
        m_ctx.PopField();
        return nullptr;
    }
    m_ctx.PopField();
    // The nested builder has its own m_ids: two instances of one template don't clash, and fields
    // in this file can't name ids inside the template.
    ObjectBuilder sub(m_world, library.PathOf(templateName).string(), m_depth + 1);
    if (!sub.BuildOne(doc->Root())) {
        m_ctx.Append(sub.Errors());
        return nullptr;
    }
    // sub ends with this call, so its documents are shared here to live as long as this builder,
    // even if TemplateLibrary::Forget drops them.
    m_keepAlive.push_back(doc);
    for (auto& d : sub.m_keepAlive) {
        m_keepAlive.push_back(d);
    }
    // Ownership moves but the objects stay where they are, so the pointers in sub.Roots() remain
    // valid.
    for (auto& o : sub.TakeObjects()) {
        m_objects.push_back(std::move(o));
    }
    GameObject* root = sub.Roots().front();
    if (parent) {
        root->GetTransform().AttachTo(parent);
    }
    ApplyCommon(node, *root, isRoot, path);
    if (auto overrides = node.Find("fields")) {
        m_ctx.SetObject(path);
        m_ctx.PushField("fields");
        if (!overrides->IsObject()) {
            m_ctx.Error(std::string("expected an object of components, found ") + overrides->KindName());
        } else {
            for (const std::string& typeName : overrides->Keys()) {
                Component* target = root->GetComponent(typeName);
                if (!target) {
                    m_ctx.PushField(typeName);
                    m_ctx.Error("the template's root has no component '" + typeName + "'");
                    m_ctx.PopField();
                    continue;
                }
                // Read later by this builder's ReadFields, after the nested builder has already
                // set the template's own values on the same component.
                m_pending.push_back({target, *overrides->Find(typeName), path, m_file});
            }
        }
        m_ctx.PopField();
    }
    return root;
}

void ObjectBuilder::ReadFields() {
    for (const PendingFields& p : m_pending) {
        // The walk has moved on since the entry was queued, so the object and component that
        // errors name are set again.
        m_ctx.SetObject(p.object);
        m_ctx.SetComponent(p.component->Type().name);
        if (!p.data.IsObject()) {
            m_ctx.PushField("fields");
            m_ctx.Error(std::string("expected an object of fields, found ") + p.data.KindName());
            m_ctx.PopField();
            continue;
        }
        FieldReader reader(p.data, m_ctx);
        if (p.component->Type().readFields) {
            p.component->Type().readFields(*p.component, reader);
        }
        reader.CheckUnknown();
    }
    m_pending.clear();
    m_ctx.SetComponent("");
}

}  // namespace engine
