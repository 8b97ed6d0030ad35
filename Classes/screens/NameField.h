// The player's display name, as the settings and the change-name prompt let it be typed.
//
// The name is stored and sent to the game server when the keyboard is given up, unless it is empty or an account's.
#pragma once

#include <functional>

#include "engine/ui/TextField.h"

namespace quorvel {

class NameField {
public:
    /// Takes charge of the layout's "textField" with its cursor "lb_", and of "panelBlack", which dims all else while
    /// the player types. False when one of them is missing. The owner hears the field's events, and passes them on to
    /// textFieldEvent.
    bool bind(engine::Node& layout, float cursorGap, std::function<void(engine::TextField::Event)> onEvent);

    engine::TextField& field() const { return *field_; }
    void edit();
    /// Gives up the keyboard, if the field has it.
    void finish();
    void textFieldEvent(engine::TextField::Event event);

private:
    void save() const;

    engine::TextField* field_ = nullptr;
    engine::Node* cursor_ = nullptr;
    engine::Widget* shade_ = nullptr;
    float cursorGap_ = 0;
};

}  // namespace quorvel
