#include "Classes/social/LayerFacebookInfo.h"

using namespace engine;

namespace quorvel {

RefPtr<LayerFacebookInfo> LayerFacebookInfo::create() {
    return makeAndInit<LayerFacebookInfo>();
}

bool LayerFacebookInfo::init() {
    if (!openLayout("cos/mainUI/layer_facebook_info.csb", {.name = kName, .z = 1})) return false;
    onTap("mainNode/btnClose", &LayerFacebookInfo::btnCloseCallback);
    onTap("mainNode/btnYes", &LayerFacebookInfo::btnCloseCallback);
    return true;
}

void LayerFacebookInfo::btnCloseCallback() {
    playClick();
    close();
}

}  // namespace quorvel
