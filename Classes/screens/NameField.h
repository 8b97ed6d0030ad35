// The player's display name, as the settings and the change-name prompt let it be typed.
//
// The name is stored and sent to the game server when the keyboard is given up, unless it is empty or an account's.
#pragma once

#include <string>

#include "engine/ui/TextField.h"

namespace quorvel {

class NameField {
public:
    /// Takes charge of the layout's "textField" with its cursor "lb_", and of "panelBlack", which dims all else while
    /// the player types. False when one of them is missing.
    bool bind(engine::Node& layout, float cursorGap);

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
