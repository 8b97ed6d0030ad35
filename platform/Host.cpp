/*
 * Puts calls to the host that Platform holds, with a null value or the stage to fall back on.
 */
#include "platform/Host.h"

#include "engine/scene/Stage.h"
#include "platform/Platform.h"

namespace platform {

using namespace engine;

Value callStatic(const MethodId& id, const ValueVector& arguments) {
    const StaticMethod method = Platform::getInstance().host->findMethod(id);
    // Calling an empty std::function would throw, hence the test.
    return method ? method(arguments) : Value();
}

void openUrl(const std::string& url) {
    if (!Platform::getInstance().host->openUrl(url)) Stage::getInstance().openUrl(url);
}

}  // namespace platform
