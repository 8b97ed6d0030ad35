// A dialog that draws on the shops' sheet, and gives that memory back when it leaves the scene.
#pragma once

#include "Classes/services/Dialog.h"

namespace quorvel {

class ShopDialog : public Dialog {
protected:
    void onExit() override;
};

}  // namespace quorvel
