/*
 * Turns a JSON array into store items and finds them again by name. Loading passes each element
 * through readItem, which returns a finished item or null, and appends the finished ones to
 * items_. Lookups only scan that list.
 */
#include "Classes/state/Config1.h"

#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/io/Json.h"
#include "tavix/Classes/Txlog.h"

using namespace engine;

namespace quorvel {
namespace {

constexpr char kFile[] = "storeItem.json";

/// Null, with a fault, when a key is missing or holds the wrong kind of value.
RefPtr<StoreItem> readItem(const Value& element, int index) {
    std::string badKey;
    // Keeps just the first bad key and lets reading go on, so a bad element gives one line in the
    // log, not one for each field.
    const auto member = [&](const std::string& key, Value::Kind kind) -> const Value& {
        if (element[key].kind() != kind && badKey.empty()) badKey = key;
        return element[key];
    };
    const auto number = [&](const std::string& key) { return member(key, Value::Kind::Int).asInt(); };
    const auto text = [&](const std::string& key) { return member(key, Value::Kind::Text).asString(); };

    RefPtr<StoreItem> item = make<StoreItem>();
    item->Item_id = number("Item_id");
    item->Item_Name = text("Item_Name");
    item->Item_Img = text("Item_Img");
    item->displayName = text("name disPlay");
    item->description = text("des");
    item->booster = number("booster") == 1;
    // The file numbers tiers from 1: the first tier takes "quantity1" and "price1", the next
    // "quantity2" and "price2".
    for (int n = 1; StoreItem::Tier & tier : item->tiers) {
        tier = {.quantity = number(format("quantity%d", n)), .price = number(format("price%d", n))};
        ++n;
    }
    if (badKey.empty()) return item;
    logFault(kFile, format("element %d has no proper \"%s\"", index, badKey.c_str()));
    return nullptr;
}

}  // namespace

StoreItem* Config1::getStoreItemByName(std::string_view name) const {
    for (const RefPtr<StoreItem>& item : items_) {
        if (item->Item_Name == name) return item.get();
    }
    return nullptr;
}

void Config1::loadStoreItem() {
    const std::optional<Value> file = readJsonFile(kFile);
    if (!file) return;
    if (!file->isVector()) return logFault(kFile, "is not an array");

    Txlog::d("he he: %s", (*file)[1]["Item_Name"].asString().c_str());
    // The index moves on past a rejected element too, so the logged number is the element's place
    // in the file, counted from 0.
    for (int index = 0; const Value& element : file->asVector()) {
        if (RefPtr<StoreItem> item = readItem(element, index++)) items_.push_back(item);
    }
}

}  // namespace quorvel
