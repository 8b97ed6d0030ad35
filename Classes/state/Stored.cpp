/*
 * Turns each typed load or save into a single store call, under a key built afresh from prefix,
 * number and suffix. Form, not T, picks the store's type, so a packed int travels as text.
 * KeptEntries works below those types, copying raw text out and back.
 */
#include "Classes/state/Stored.h"

#include "Classes/ux/common.h"
#include "engine/io/Store.h"
#include "tavix/Classes/TxUtils.h"

using namespace engine;

namespace quorvel {

template <class T, class Form>
std::string Stored<T, Form>::key() const {
    // The number's presence counts, not its value, so index 0 still puts "0" into the key.
    return std::string(prefix_).append(number_ ? toStr(*number_) : "").append(suffix_);
}

template <class T, class Form>
T Stored<T, Form>::load(T fallback) const {
    const Store& store = Store::getInstance();
    if constexpr (std::is_same_v<Form, bool>) {
        return store.getBool(key(), fallback);
    } else if constexpr (std::is_same_v<Form, int>) {
        return store.getInt(key(), fallback);
    } else if constexpr (std::is_same_v<Form, Packed>) {
        const std::string fallbackText = toStr(fallback);
        const std::string text = store.getString(key(), fallbackText);
        // An absent entry comes back as the plain fallback, which was never packed and so must not
        // reach deCompress.
        return text == fallbackText ? fallback : strTo<int>(TxUtils::deCompress(text));
    } else {
        return store.getString(key(), fallback);
    }
}

template <class T, class Form>
void Stored<T, Form>::save(const T& value) const {
    Store& store = Store::getInstance();
    if constexpr (std::is_same_v<Form, bool>) {
        store.setBool(key(), value);
    } else if constexpr (std::is_same_v<Form, int>) {
        store.setInt(key(), value);
    } else if constexpr (std::is_same_v<Form, Packed>) {
        store.setString(key(), TxUtils::compress(toStr(value)));
    } else {
        store.setString(key(), value);
    }
}

KeptEntries::KeptEntries(const std::vector<std::string>& keys) {
    const Store& store = Store::getInstance();
    for (const std::string& key : keys) {
        if (std::optional<std::string> text = store.raw(key)) entries_.emplace_back(key, std::move(*text));
    }
}

void KeptEntries::restore() const {
    Store& store = Store::getInstance();
    for (const auto& [key, text] : entries_) store.setString(key, text);
}

// The bodies above are visible only here, so a new pairing of T and Form fails to link until it is
// listed.
template class Stored<bool>;
template class Stored<int>;
template class Stored<std::string>;
template class Stored<int, Packed>;

}  // namespace quorvel
