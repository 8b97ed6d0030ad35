/*
 * Opens a popup whose two buttons share one handler, and refuses to open when the layout has
 * neither of them, since one is enough to close it.
 */
#include "Classes/social/LayerFacebookInfo.h"

using namespace engine;

namespace quorvel {

RefPtr<LayerFacebookInfo> LayerFacebookInfo::create() {
    return makeAndInit<LayerFacebookInfo>();
}

bool LayerFacebookInfo::init() {
    if (!openLayout("cos/mainUI/layer_facebook_info.csb", {.name = kName, .z = 1})) return false;
    const Widget* closer = onTap("mainNode/btnClose", &LayerFacebookInfo::btnCloseCallback);
    const Widget* agreement = onTap("mainNode/btnYes", &LayerFacebookInfo::btnCloseCallback);
    return closer || agreement;
}

void LayerFacebookInfo::btnCloseCallback() {
    playClick();
    close();
}

}  // namespace quorvel
