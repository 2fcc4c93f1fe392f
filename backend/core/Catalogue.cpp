/*
 * Loads the item catalogue from JSON and refuses it as a whole on the first rule it breaks, so a
 * returned catalogue has passed each check here. FromFile reads the text and hands it to
 * FromJsonText, which parses, validates and builds the index from product id to position. Find
 * answers from that index.
 */
#include "backend/core/Catalogue.h"

#include <fstream>
#include <limits>
#include <sstream>
#include <stdexcept>

#include "backend/api/Json.h"
#include "backend/core/NameRules.h"

namespace backend {

Catalogue Catalogue::FromFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        throw std::runtime_error("cannot read the catalogue file " + path);
    }
    std::ostringstream text;
    text << in.rdbuf();
    try {
        // Parse and rule errors alike are caught below and thrown again with the path in front, so
        // the message tells which file is wrong.
        return FromJsonText(text.str());
    } catch (const std::exception& e) {
        throw std::runtime_error("catalogue " + path + ": " + e.what());
    }
}

Catalogue Catalogue::FromJsonText(const std::string& text) {
    Catalogue catalogue;
    try {
        catalogue.m_listing = nlohmann::json::parse(text).get<CatalogueListing>();
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(std::string("not a catalogue: ") + e.what());
    }
    // A catalogue that names no currencies gets both.
    if (catalogue.m_listing.currencies.empty()) {
        catalogue.m_listing.currencies = {kCredits, kGold};
    }
    for (const std::string& c : catalogue.m_listing.currencies) {
        if (c != kCredits && c != kGold) {
            throw std::runtime_error("unknown currency '" + c + "' (CO and GO only)");
        }
    }
    // Prices are held in 64 bits but must fit a signed 32-bit integer; zero is allowed.
    constexpr std::int64_t kMaxPrice = std::numeric_limits<std::int32_t>::max();
    for (std::size_t i = 0; i < catalogue.m_listing.items.size(); ++i) {
        const CatalogueItem& item = catalogue.m_listing.items[i];
        // CheckDataKey yields something only when the id breaks a rule.
        if (CheckDataKey(item.productId)) {
            throw std::runtime_error("invalid product id '" + item.productId + "'");
        }
        if (item.creditPrice < 0 || item.goldPrice < 0 || item.creditPrice > kMaxPrice || item.goldPrice > kMaxPrice) {
            throw std::runtime_error("product " + item.productId + " has a price out of range");
        }
        if (item.creditGrant < 1 || item.goldGrant < 1 || item.creditGrant > 1000 || item.goldGrant > 1000) {
            throw std::runtime_error("product " + item.productId + " grants out of range (1 to 1000)");
        }
        // The index stores positions, not pointers, so it stays right when the catalogue is copied
        // or moved. The items must not be reordered afterwards.
        if (!catalogue.m_index.emplace(item.productId, i).second) {
            throw std::runtime_error("product " + item.productId + " is listed twice");
        }
    }
    // A bundle lists products of the catalogue that a player owns once: no consumable, no other bundle.
    for (const CatalogueItem& item : catalogue.m_listing.items) {
        // This needs a second pass: a bundle may list a product that comes later in the file, and
        // Find sees it only once the index is complete. A bundle that lists itself is refused too,
        // as its own list is not empty.
        for (const std::string& id : item.bundle) {
            const CatalogueItem* part = catalogue.Find(id);
            if (!part || part->consumable || !part->bundle.empty()) {
                throw std::runtime_error("bundle " + item.productId + " lists '" + id +
                                         "', which is not a product owned once");
            }
        }
        if (!item.bundle.empty() && item.consumable) {
            throw std::runtime_error("bundle " + item.productId + " cannot be consumable");
        }
    }
    return catalogue;
}

// The pointer leads into this catalogue's own listing, so it must not be kept past the catalogue's
// life. An unknown id gives null.
const CatalogueItem* Catalogue::Find(const std::string& productId) const {
    const auto it = m_index.find(productId);
    return it == m_index.end() ? nullptr : &m_listing.items[it->second];
}

}  // namespace backend
