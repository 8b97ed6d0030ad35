#include "engine/io/Store.h"

#include <charconv>
#include <utility>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/io/StoreFile.h"

namespace engine {

Store::Store() = default;

Store::~Store() {
    // Who waits has gone by now, and asks again at the next start.
    whenSaved_.clear();
    written_ = !unsaved_.empty();
    commit();
}

Store::OpenResult Store::open(const std::string& folder) {
    commit();
    file_.reset();
    auto file = std::make_unique<StoreFile>(folder);
    if (!file->lock()) return OpenResult::InUse;
    file_ = std::move(file);
    entries_.clear();
    unsaved_.clear();
    reported_ = false;
    fault_.clear();

    if (file_->load(entries_)) return OpenResult::Opened;
    reportStop(file_->error());
    return OpenResult::NotSaving;
}

int Store::getInt(std::string_view key, int fallback) const {
    const auto entry = entries_.find(key);
    if (entry == entries_.end()) return fallback;
    int value = 0;
    std::from_chars(entry->second.data(), entry->second.data() + entry->second.size(), value);
    return value;
}

bool Store::getBool(std::string_view key, bool fallback) const {
    const auto entry = entries_.find(key);
    return entry == entries_.end() ? fallback : entry->second == "true";
}

std::string Store::getString(std::string_view key, std::string_view fallback) const {
    return raw(key).value_or(std::string(fallback));
}

std::optional<std::string> Store::raw(std::string_view key) const {
    const auto entry = entries_.find(key);
    return entry == entries_.end() ? std::nullopt : std::optional(entry->second);
}

void Store::setInt(std::string_view key, int value) {
    setString(key, std::to_string(value));
}

void Store::setBool(std::string_view key, bool value) {
    setString(key, value ? "true" : "false");
}

void Store::setString(std::string_view key, std::string_view value) {
    const auto [entry, isNew] = entries_.try_emplace(std::string(key));
    if (!isNew && entry->second == value) return;
    entry->second = value;
    markChanged(key);
}

void Store::remove(std::string_view key) {
    const auto entry = entries_.find(key);
    if (entry == entries_.end()) return;
    markChanged(key);
    entries_.erase(entry);
}

void Store::clear() {
    for (const auto& [key, value] : entries_) markChanged(key);
    entries_.clear();
}

void Store::commit() {
    // Who waits for the disk waits for all that was written to be there for good, which no other commit waits for.
    const bool waited = !whenSaved_.empty();
    // The disk may have come back without a word, and what waits for it is tried again each second.
    const std::time_t now = Clock::getInstance().now();
    if (!fault_.empty() && (!unsaved_.empty() || waited) && now != lastTry_) written_ = true;
    if (!std::exchange(written_, false) && !(waited && fault_.empty())) return;
    lastTry_ = now;
    if (!save(waited)) return reportStop(file_->error());
    unsaved_.clear();
    if (std::exchange(reported_, false)) logInfo(file_->path() + ": progress is being saved again");
    fault_.clear();
    // A callback may write, and ask again.
    if (waited) {
        for (const auto& callback : std::exchange(whenSaved_, {})) callback();
    }
}

bool Store::trySaving() {
    // A folder removed since the last commit would take the next one nowhere.
    if (fault_.empty() && file_ && file_->isOpen() && !file_->inPlace()) reportStop(file_->error());
    if (!fault_.empty() && !written_) {
        written_ = true;
        commit();
    }
    return fault_.empty();
}

void Store::whenSaved(std::function<void()> callback) {
    whenSaved_.push_back(std::move(callback));
}

void Store::onFault(std::function<void(const std::string& fault)> listener) {
    faultListener_ = std::move(listener);
    if (faultListener_ && !fault_.empty()) faultListener_(fault_);
}

void Store::markChanged(std::string_view key) {
    unsaved_.emplace(key);
    written_ = true;
}

bool Store::save(bool forGood) {
    if (!file_) return true;
    // Until the file opens, every write tries it again.
    return (file_->isOpen() || file_->reopen()) && file_->save(entries_, unsaved_, forGood);
}

void Store::reportStop(const std::string& fault) {
    if (std::exchange(reported_, true)) return;
    fault_ = fault.empty() ? "it can't be written" : fault;
    logFault(file_->path(), "progress is not being saved: " + fault_);
    if (faultListener_) faultListener_(fault_);
}

}  // namespace engine
