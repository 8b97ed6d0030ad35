// The small dialog of a prompt: a close button, and one button that does what is asked. LayerAsk says what they do.
#pragma once

#include "Classes/screens/NameField.h"
#include "Classes/services/Dialog.h"

namespace quorvel {

class AskPopup : public Dialog {
public:
    /// Its name is the layout's path.
    static engine::RefPtr<AskPopup> create(const std::string& path);

    /// Plays the opening, after a short pause.
    void present();
    void onAsk(std::function<void()> handler) { onTap("mainNode/btnAsk", std::move(handler)); }
    void onClose(std::function<void()> handler) { onTap("mainNode/btnClose", std::move(handler)); }
    /// Greys the ask button, which has no more to do, and gives it that caption.
    void showDone(std::string caption);
    using Dialog::close;

    /// Only the popup that changes the name binds it, to the field in its layout.
    bool bindNameField(float cursorGap, std::function<void(engine::TextField::Event)> onEvent) {
        return nameField_.bind(layout(), cursorGap, std::move(onEvent));
    }
    NameField& nameField() { return nameField_; }

private:
    NameField nameField_;
};

}  // namespace quorvel
