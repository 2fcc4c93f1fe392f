#pragma once
// A choice among options: pressing it opens a list below it, with one item per option ("Dropdown List/Item 0",
// "Item 1", ...) drawn over everything else and a blocker over the rest of the screen; pressing an item chooses
// it, pressing the blocker closes the list. The caption shows the chosen option; a change raises
// OnValueChanged with its index.
//
// Scene fields: "Options" ([{"Text": ..., "Image": sprite}]), "Value", "CaptionText", "ItemHeight",
// "OnValueChanged", plus Selectable's.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetEvent.h"

namespace engine {

struct DropdownOption {
    std::string Text;
    std::string Image;
    template <class V>
    void Fields(V& v) {
        v("Text", Text);
        v("Image", Image);
    }
};

class Dropdown : public Selectable, public PointerClickHandler {
public:
    static constexpr const char* kListName = "Dropdown List";
    static constexpr const char* kBlockerName = "Blocker";
    static constexpr int kListSortingOrder = 30000;

    const std::vector<DropdownOption>& Options() const { return m_options; }
    void SetOptions(std::vector<DropdownOption> options);
    void AddOptions(const std::vector<std::string>& texts);
    void ClearOptions();
    int Value() const { return m_value; }
    // Clamped to the options; a change raises OnValueChanged.
    void SetValue(int index);
    void SetValueWithoutNotify(int index);
    WidgetEvent<int>& OnValueChanged() { return m_onValueChanged; }
    Text* CaptionText() const { return m_caption.Get(); }
    void SetCaptionText(Text* caption) {
        m_caption = caption;
        RefreshShownValue();
    }
    void RefreshShownValue();

    void Show();
    void Hide();
    bool IsExpanded() const { return m_list.Get() != nullptr; }

    void OnPointerClick(PointerEventData& data) override;

    template <class V>
    void Fields(V& v) {
        Selectable::Fields(v);
        v("Options", m_options);
        v("Value", m_value);
        v("CaptionText", m_caption);
        v("ItemHeight", m_itemHeight);
        v("OnValueChanged", m_onValueChanged);
    }

    void Start() override { RefreshShownValue(); }
    void OnDisable() override { Hide(); }

private:
    bool Set(int index, bool notify);

    std::vector<DropdownOption> m_options;
    int m_value = 0;
    Ref<Text> m_caption;
    float m_itemHeight = 40;
    WidgetEvent<int> m_onValueChanged;
    Ref<GameObject> m_list;
    Ref<GameObject> m_blocker;
};

// An item of an open drop-down's list.
class DropdownItem : public Component, public PointerClickHandler {
public:
    void OnPointerClick(PointerEventData& data) override;

private:
    friend class Dropdown;
    Ref<Dropdown> m_owner;
    int m_index = 0;
};

// The screen-wide blocker of an open drop-down: a press closes the list.
class DropdownBlocker : public Component, public PointerClickHandler {
public:
    void OnPointerClick(PointerEventData& data) override;

private:
    friend class Dropdown;
    Ref<Dropdown> m_owner;
};

}  // namespace engine
