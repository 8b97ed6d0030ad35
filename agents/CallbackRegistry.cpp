#include "agents/CallbackRegistry.h"

namespace quorvel {

CallbackTarget::CallbackTarget() {
    CallbackRegistry::getInstance().pushClassName(this);
}

CallbackTarget::~CallbackTarget() {
    if (CallbackRegistry* registry = CallbackRegistry::existing()) registry->eraseClassName(this);
}

Asker::Asker(const CallbackTarget* target)
    : target_(target), listing_(CallbackRegistry::getInstance().listingOf(target)) {}

bool Asker::isListed() const {
    return CallbackRegistry::getInstance().haveClassName(*this);
}

void CallbackRegistry::pushClassName(const CallbackTarget* target) {
    listings_.try_emplace(target, ++lastListing_);
}

bool CallbackRegistry::haveClassName(const Asker& asker) const {
    return asker.listing_ != 0 && asker.listing_ == listingOf(asker.target_);
}

std::uint64_t CallbackRegistry::listingOf(const CallbackTarget* target) const {
    const auto found = listings_.find(target);
    return found == listings_.end() ? 0 : found->second;
}

}  // namespace quorvel
