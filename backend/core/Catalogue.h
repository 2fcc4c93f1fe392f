#pragma once
// The authored item catalogue: product id, title, icon, a price in each currency, consumable or not.
#include <map>
#include <string>

#include "backend/api/Types.h"

namespace backend {

class Catalogue {
public:
    Catalogue() = default;
    // Throws std::runtime_error with what is wrong: unreadable file, bad JSON, duplicate or invalid ids, negative
    // prices, unknown currencies.
    static Catalogue FromFile(const std::string& path);
    static Catalogue FromJsonText(const std::string& text);

    const CatalogueItem* Find(const std::string& productId) const;
    const CatalogueListing& Listing() const { return m_listing; }

private:
    CatalogueListing m_listing;
    std::map<std::string, std::size_t> m_index;
};

}  // namespace backend
