// The popup that says what logging in is good for. Both of its buttons close it.
#pragma once

#include "Classes/services/Dialog.h"

namespace quorvel {

class LayerFacebookInfo : public Dialog {
public:
    static constexpr char kName[] = "LayerFacebookInfo";

    static engine::RefPtr<LayerFacebookInfo> create();
    bool init();

    void btnCloseCallback();
};

}  // namespace quorvel
