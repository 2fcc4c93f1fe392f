/*
 * Opens popup windows and holds the callbacks that their buttons run. A Set...Window call stores
 * the action and fills the window; the matching OnClick method later hides windows and runs what
 * was stored. Purchase clicks also raise the busy overlay, which the gateway's purchase events
 * take down again. Back-end notices arrive through a subscription that lasts while the component
 * is enabled.
 */
#include "game/lobby/ShopManager.h"
#include "game/lobby/LobbyWidgets.h"

#include <algorithm>
#include <cctype>

#include "backend/api/Error.h"
#include "backend/client/CatalogueService.h"
#include "backend/client/Gateway.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registration.h"
#include "engine/core/World.h"
#include "engine/tools/NumberFormat.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/lobby/BackendManager.h"
#include "game/lobby/WorldConnections.h"

namespace game {

using namespace lobbywidgets;

namespace {

struct ShopCache {
    engine::Ref<ShopManager> instance;
};

}  // namespace

ShopManager* ShopManager::GetInstance() {
    ShopCache& cache = engine::World::Current().Static<ShopCache>();
    // The search covers calls made before Awake has filled the cache; if it finds nothing, the
    // next call searches again.
    if (!cache.instance) {
        cache.instance = engine::FindObjectOfType<ShopManager>();
    }
    return cache.instance.Get();
}

std::string ShopManager::PriceText(std::int64_t price) {
    // 50 becomes "0050", while 12345 stays as it is.
    return engine::ToString(price, "0000");
}

std::string ShopManager::PurchaseTitle(const std::string& itemName) {
    // The name goes in before the uppercasing, so it is capitalised along with the rest of the
    // title.
    return Upper(engine::Format(kPurchaseTitle, itemName));
}

void ShopManager::Awake() {
    engine::World::Current().Static<ShopCache>().instance = this;
    m_gateway = CurrentGateway();
    if (m_gateway) {
        backend::client::CatalogueService& catalogue = m_gateway->Catalogue();
        // The listeners capture this, so their ids are kept for OnDestroy to remove them before
        // the component goes away.
        m_succeededListener = catalogue.PurchaseSucceeded.Add(
            [this](const backend::client::PurchaseEvent& purchase) { OnPurchased(purchase); });
        m_failedListener = catalogue.PurchaseFailed.Add(
            [this](const std::string& id, const backend::Error& error) { OnPurchaseFailed(id, error); });
    }
}

void ShopManager::OnDestroy() {
    if (m_gateway) {
        m_gateway->Catalogue().PurchaseSucceeded.Remove(m_succeededListener);
        m_gateway->Catalogue().PurchaseFailed.Remove(m_failedListener);
    }
}

void ShopManager::OnEnable() {
    BackendManager::GetInstance()->OnBackendCall += Slot(&ShopManager::MessageNotice);
}

void ShopManager::OnDisable() {
    BackendManager::GetInstance()->OnBackendCall -= Slot(&ShopManager::MessageNotice);
}

void ShopManager::OnPurchased(const backend::client::PurchaseEvent&) {
    // Enters this component's world before its widgets are touched.
    engine::World::Scope scope(GetWorld());
    ShowBusy(false);
}

void ShopManager::OnPurchaseFailed(const std::string&, const backend::Error& error) {
    engine::World::Scope scope(GetWorld());
    ShowBusy(false);
    Show(ErrorWindow, true);
    SetText(ErrorText, error.message);
}

void ShopManager::SetPurchaseWindow(const std::string& itemName, std::int32_t price, std::int32_t currency,
                                    Action confirm) {
    // Replaces an action still pending from an earlier window.
    m_confirm = std::move(confirm);
    Show(PurchaseWindow, true);
    SetText(PurchaseTitleText, PurchaseTitle(itemName));
    SetText(PurchasePriceText, PriceText(price));
    for (const auto& icon : CurrencyIcons) {
        Show(icon, false);
    }
    // Currency 2 selects icon 0 and currency 3 selects icon 1. A list too short for the index
    // leaves all icons hidden.
    const std::size_t shown = static_cast<std::size_t>(currency & 1);
    if (shown < CurrencyIcons.size()) {
        Show(CurrencyIcons[shown], true);
    }
}

void ShopManager::SetTwoPurchaseWindow(const std::string& itemName, std::int32_t creditPrice, std::int32_t goldPrice,
                                       Action withCredits, Action withGold) {
    m_credits = std::move(withCredits);
    m_gold = std::move(withGold);
    Show(TwoPurchaseWindow, true);
    SetText(TwoPurchaseTitleText, PurchaseTitle(itemName));
    if (!TwoPriceTexts.empty()) {
        SetText(TwoPriceTexts[0], creditPrice < 10001 ? PriceText(creditPrice) : std::to_string(creditPrice));
    }
    if (TwoPriceTexts.size() > 1) {
        SetText(TwoPriceTexts[1], PriceText(goldPrice));
    }
}

void ShopManager::SetMessageWindow(const std::string& text, Action ok) {
    Show(MessageWindow, true);
    SetText(MessageText, text);
    m_ok = std::move(ok);
}

void ShopManager::SetFieldWindow(const std::string& title, Action ok) {
    m_fieldOk = std::move(ok);
    Show(FieldWindow, true);
    SetText(FieldTitleText, title);
    if (InputField) {
        // Clears what was typed for an earlier question.
        InputField->SetText("");
    }
}

void ShopManager::MessageNotice(const std::string& text) {
    Show(NoticeWindow, true);
    SetText(NoticeText, text);
}

void ShopManager::CloseConfirmed() {
    for (const auto& window : CloseWindows) {
        Show(window, false);
    }
    // Raised after the windows are hidden, so the overlay stays visible even if it is listed in
    // CloseWindows.
    ShowBusy(true);
}

void ShopManager::OnClickPurchase() {
    if (!m_confirm) {
        return;
    }
    // Comes before the action, so that an action which finishes at once can still lower the
    // overlay.
    CloseConfirmed();
    const Action action = std::move(m_confirm);
    // A moved-from std::function has an unspecified value, hence the explicit reset. Doing it
    // before the call makes a second click harmless and lets the action open a new purchase window
    // without its callback being wiped.
    m_confirm = {};
    action();
}

void ShopManager::OnClickOptionPurchase(std::int32_t option) {
    // Both actions must be set, whichever option was clicked.
    if (!m_credits || !m_gold) {
        return;
    }
    CloseConfirmed();
    const Action credits = std::move(m_credits), gold = std::move(m_gold);
    m_credits = {};
    m_gold = {};
    // A one-price confirmation still pending is dropped as well.
    m_confirm = {};
    if (option == 0) {
        credits();
    } else if (option == 1) {
        gold();
    }
}

void ShopManager::OnClickMessage() {
    Show(MessageWindow, false);
    if (m_ok) {
        // Runs a copy, so the action may open another message and replace m_ok while it is
        // running.
        const Action action = m_ok;  // stays pending after it ran
        action();
    }
}

void ShopManager::OnClickFieldMessage() {
    if (!m_fieldOk) {
        return;
    }
    // Hiding the window leaves the typed text in place, so the action can still read it through
    // FieldText. No busy overlay is raised here.
    Show(FieldWindow, false);
    const Action action = std::move(m_fieldOk);
    m_fieldOk = {};
    action();
}

void ShopManager::ShowBusy(bool shown) {
    Show(PurchasingWindow, shown);
}

std::string ShopManager::FieldText() const {
    return InputField ? InputField->GetText() : std::string();
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::ShopManager, "ShopManager", 0);
