#include "engine/core/Ref.h"

namespace engine {

void Ref::release() {
    if (--count_ > 0) return;
    // Weak pointers turn null before any destructor runs, so none of them ever shows half an object.
    if (alive_) *alive_ = false;
    delete this;
}

const std::shared_ptr<bool>& Ref::aliveFlag() {
    if (!alive_) alive_ = std::make_shared<bool>(true);
    return alive_;
}

}  // namespace engine
