/*
 * Drops the shops' sheet and the ribbon font's texture whenever a shop leaves the scene.
 */
#include "Classes/economy/ShopDialog.h"

#include "engine/render/Pictures.h"

namespace quorvel {

void ShopDialog::onExit() {
    engine::Pictures& pictures = engine::Pictures::getInstance();
    pictures.removeSheet("res/res_storecoin.plist");
    pictures.removeTexture("fonts/ribbon_font.png");
}

}  // namespace quorvel
