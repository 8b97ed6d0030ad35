// The store catalogue, read from "storeItem.json" on first use. A bad file or element is logged and skipped.
#pragma once

#include <string_view>
#include <vector>

#include "Classes/state/StoreItem.h"
#include "engine/core/Singleton.h"

namespace quorvel {

class Config1 : public engine::Singleton<Config1> {
public:
    Config1() { load(); }

    /// In the file's order.
    std::vector<engine::RefPtr<StoreItem>> getStoreItems() const { return items_; }
    /// The first of exactly that name; null when there is none.
    StoreItem* getStoreItemByName(std::string_view name) const;

private:
    void load() { loadStoreItem(); }
    void loadStoreItem();

    std::vector<engine::RefPtr<StoreItem>> items_;
};

}  // namespace quorvel
