/*
 * Keeps the options and one chosen index, and builds or tears down the pop-up objects through
 * which a person changes it. SetValue and SetOptions go through Set, which clamps the index and
 * updates the caption before any event goes out. Show creates a blocker and a list whose parts
 * refer back to the drop-down; a press on one of them returns through that reference to Hide and,
 * for an item, then to SetValue. The m_list reference doubles as the open flag.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/core/Registration.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Visibility.h"

namespace engine {

void Dropdown::SetOptions(std::vector<DropdownOption> options) {
    m_options = std::move(options);
    Set(m_value, false);
    // Needed even after Set, which returns early when the index stays the same although the text
    // at that index may be new.
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const std::string& t : texts) {
        m_options.push_back({t, {}});
    }
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    m_options.clear();
    m_value = 0;
    RefreshShownValue();
}

// Returns true only if the stored index changed. With three options, 7 becomes 2; if 2 was already
// chosen, nothing is redrawn or raised. Without options the index is 0.
bool Dropdown::Set(int index, bool notify) {
    int next = m_options.empty() ? 0 : std::clamp(index, 0, static_cast<int>(m_options.size()) - 1);
    if (next == m_value) {
        return false;
    }
    m_value = next;
    // The caption is updated before the event, so listeners find the index and the caption in
    // agreement.
    RefreshShownValue();
    if (notify) {
        m_onValueChanged.Invoke(m_value);
    }
    return true;
}

void Dropdown::SetValue(int index) {
    Set(index, true);
}
void Dropdown::SetValueWithoutNotify(int index) {
    Set(index, false);
}

void Dropdown::RefreshShownValue() {
    // Clamped again because loading fields writes m_value directly, and the lookup below must stay
    // inside the options. No event is raised for this correction.
    m_value = m_options.empty() ? 0 : std::clamp(m_value, 0, static_cast<int>(m_options.size()) - 1);
    if (Text* caption = m_caption.Get()) {
        caption->SetText(m_options.empty() ? std::string() : m_options[static_cast<std::size_t>(m_value)].Text);
    }
}

void Dropdown::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) {
        Show();
    }
}

namespace {

// Lays an element out in its parent: anchors, pivot, size beyond the anchors, anchored position.
void Place(GameObject& go, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 sizeDelta, Vector2 position) {
    auto* r = go.GetComponent<RectTransform>();
    RectTransform& rect = r ? *r : go.AddComponent<RectTransform>();
    rect.SetAnchorMin(anchorMin);
    rect.SetAnchorMax(anchorMax);
    rect.SetPivot(pivot);
    rect.SetSizeDelta(sizeDelta);
    rect.SetAnchoredPosition(position);
}

// A canvas of its own, drawn above the rest.
void DrawOnTop(GameObject& go, int order) {
    Canvas& c = go.AddComponent<Canvas>();
    c.SetOverrideSorting(true);
    c.SetSortingOrder(order);
}

}  // namespace

void Dropdown::Show() {
    // Opening twice would overwrite the references to the first list and blocker, and Hide could
    // no longer remove them.
    if (IsExpanded() || m_options.empty()) {
        return;
    }
    World& world = GetWorld();
    Canvas* canvas = ui::CanvasOf(GetGameObject());
    Canvas* root = canvas ? canvas->RootCanvas() : nullptr;
    if (!root) {
        return;
    }

    // Parented to the root canvas, so that anchors from 0 to 1 stretch it over that whole canvas
    // and not just over the drop-down.
    GameObject& blocker = world.CreateGameObject(kBlockerName, &root->GetTransform());
    Place(blocker, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // One below the list (29999 against 30000), so the items stay above the blocker.
    DrawOnTop(blocker, kListSortingOrder - 1);
    blocker.AddComponent<Image>().SetColor(Color::clear);
    blocker.AddComponent<DropdownBlocker>().m_owner = this;
    m_blocker = &blocker;

    GameObject& list = world.CreateGameObject(kListName, &GetTransform());
    // The anchors lie on the drop-down's bottom edge and the pivot on the list's top edge, so the
    // list hangs below. Three options of height 40 make it 120 high.
    Place(list, {0, 0}, {1, 0}, {0.5f, 1}, {0, m_itemHeight * static_cast<float>(m_options.size())}, {0, 0});
    DrawOnTop(list, kListSortingOrder);
    list.AddComponent<Image>();
    m_list = &list;

    for (std::size_t i = 0; i < m_options.size(); ++i) {
        GameObject& item = world.CreateGameObject("Item " + std::to_string(i), &list.GetTransform());
        // Stacked downward from the list's top edge: with height 40, item 2 sits at -80.
        Place(item, {0, 1}, {1, 1}, {0.5f, 1}, {0, m_itemHeight}, {0, -m_itemHeight * static_cast<float>(i)});
        Image& background = item.AddComponent<Image>();
        background.SetSprite(m_options[i].Image);
        auto& taker = item.AddComponent<DropdownItem>();
        taker.m_owner = this;
        taker.m_index = static_cast<int>(i);
        GameObject& label = world.CreateGameObject("Label", &item.GetTransform());
        Place(label, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        Text& text = label.AddComponent<Text>();
        text.SetText(m_options[i].Text);
        // Leaves the press to the item's own background image instead of the text over it.
        text.SetRaycastTarget(false);
    }
}

void Dropdown::Hide() {
    for (Ref<GameObject>* part : {&m_list, &m_blocker}) {
        if (GameObject* go = part->Get()) {
            // Deactivated first, so the part is hidden and disabled whenever Destroy gets round to
            // removing it. The reset below makes IsExpanded false at once; parts already gone are
            // skipped.
            go->SetActive(false);
            GetWorld().Destroy(go);
        }
        part->Reset();
    }
}

void DropdownItem::OnPointerClick(PointerEventData&) {
    Dropdown* owner = m_owner.Get();
    if (!owner) {
        return;
    }
    // Copied before Hide, which destroys the list this item belongs to. The list closes before the
    // value changes, so a listener may open it again.
    int index = m_index;
    owner->Hide();
    owner->SetValue(index);
}

void DropdownBlocker::OnPointerClick(PointerEventData&) {
    if (Dropdown* owner = m_owner.Get()) {
        owner->Hide();
    }
}

ENGINE_REGISTER_COMPONENT(engine::Dropdown, "Dropdown", 0);

}  // namespace engine
