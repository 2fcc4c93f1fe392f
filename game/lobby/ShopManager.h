#pragma once
// The popup service of a scene: a purchase confirmation with one price, a confirmation with a credits and a gold
// price, a message box with an OK action, a one-line text-input box, the busy overlay shown while a confirmed
// purchase or a back-end change is under way, and the notice window that shows every text of the gateway's notice
// channel. The menu scene holds one (the login scene shows its notices itself); a map scene that holds one gets the
// same service.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace backend {
struct Error;
}
namespace backend::client {
class Gateway;
struct PurchaseEvent;
}  // namespace backend::client

namespace game {

class ShopManager : public engine::Component {
public:
    using Action = std::function<void()>;

    static constexpr const char* kPurchaseTitle =
        "DO YOU REALLY WANT TO PURCHASE THIS ITEM?\n<size=20><color=orange>{0}</color></size>";

    engine::Ref<engine::GameObject> NoticeWindow;
    engine::Ref<engine::Text> NoticeText;
    engine::Ref<engine::GameObject> ErrorWindow;
    engine::Ref<engine::Text> ErrorText;
    engine::Ref<engine::GameObject> MessageWindow;
    engine::Ref<engine::Text> MessageText;
    engine::Ref<engine::GameObject> FieldWindow;
    engine::Ref<engine::Text> FieldTitleText;
    engine::Ref<engine::InputField> InputField;
    engine::Ref<engine::GameObject> PurchaseWindow;
    engine::Ref<engine::Text> PurchaseTitleText;
    engine::Ref<engine::Text> PurchasePriceText;
    std::vector<engine::Ref<engine::GameObject>> CurrencyIcons;  // 0 credits, 1 gold
    engine::Ref<engine::GameObject> TwoPurchaseWindow;
    engine::Ref<engine::Text> TwoPurchaseTitleText;
    std::vector<engine::Ref<engine::Text>> TwoPriceTexts;       // 0 credits, 1 gold
    engine::Ref<engine::GameObject> PurchasingWindow;           // the busy overlay
    std::vector<engine::Ref<engine::GameObject>> CloseWindows;  // hidden by a confirmation

    template <class V>
    void Fields(V& v) {
        v("NoticeWindow", NoticeWindow);
        v("NoticeText", NoticeText);
        v("ErrorWindow", ErrorWindow);
        v("ErrorText", ErrorText);
        v("MessageWindow", MessageWindow);
        v("MessageText", MessageText);
        v("FieldWindow", FieldWindow);
        v("FieldTitleText", FieldTitleText);
        v("InputField", InputField);
        v("PurchaseWindow", PurchaseWindow);
        v("PurchaseTitleText", PurchaseTitleText);
        v("PurchasePriceText", PurchasePriceText);
        v("CurrencyIcons", CurrencyIcons);
        v("TwoPurchaseWindow", TwoPurchaseWindow);
        v("TwoPurchaseTitleText", TwoPurchaseTitleText);
        v("TwoPriceTexts", TwoPriceTexts);
        v("PurchasingWindow", PurchasingWindow);
        v("CloseWindows", CloseWindows);
    }
    template <class M>
    static void Methods(M& m) {
        m("OnClickPurchase", &ShopManager::OnClickPurchase);
        m("OnClickOptionPurchase", &ShopManager::OnClickOptionPurchase);
        m("OnClickMessage", &ShopManager::OnClickMessage);
        m("OnClickFieldMessage", &ShopManager::OnClickFieldMessage);
    }

    // The current scene's service; null when it has none.
    static ShopManager* GetInstance();

    // Only the lowest bit of the currency index counts: 0 credits, 1 gold.
    void SetPurchaseWindow(const std::string& itemName, std::int32_t price, std::int32_t currency, Action confirm);
    void SetTwoPurchaseWindow(const std::string& itemName, std::int32_t creditPrice, std::int32_t goldPrice,
                              Action withCredits, Action withGold);
    void SetMessageWindow(const std::string& text, Action ok = {});
    void SetFieldWindow(const std::string& title, Action ok);
    void MessageNotice(const std::string& text);
    void OnClickPurchase();
    void OnClickOptionPurchase(std::int32_t option);
    void OnClickMessage();
    void OnClickFieldMessage();
    void ShowBusy(bool shown);
    // The typed text of the input window.
    std::string FieldText() const;

    // "0000": at least four digits.
    static std::string PriceText(std::int64_t price);
    static std::string PurchaseTitle(const std::string& itemName);

private:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void CloseConfirmed();
    void OnPurchased(const backend::client::PurchaseEvent& purchase);
    void OnPurchaseFailed(const std::string& productId, const backend::Error& error);

    Action m_confirm;
    Action m_credits, m_gold;
    Action m_ok;
    Action m_fieldOk;
    backend::client::Gateway* m_gateway = nullptr;
    int m_succeededListener = 0;
    int m_failedListener = 0;
};

}  // namespace game
