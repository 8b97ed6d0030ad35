// Touches and keys, and the way from a backend to the nodes that listen.
//
// A touch is offered to the topmost node first, and stays with whoever claims it. Nothing arrives during a change of
// scene.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

namespace engine {

class Node;

/// Any other key is Key::Other. Modifier keys are never delivered.
enum class Key {
    Other = 0,
    Back = 6,
    Backspace = 7,
    Enter = 10,
    Menu = 18,
    Left = 26,
    Right,
    Up,
    Down,
    F5 = 51,
    D = 127
};

enum class ControllerButton { A = 1004, B, X = 1007, Y, Up = 1010, Down, Left, Right, Center, Start = 1021, Select };

/// Points are in the scene's space.
struct Touch {
    Vec2 location;
    Vec2 previous;
    Vec2 start;
};

/// Made by Node::listenToTouches. Hears while its node is in the running scene, whether or not the node is visible.
class TouchListener : public Ref {
public:
    struct Handlers {
        std::function<bool(const Touch&)> began;  ///< True claims the touch.
        std::function<void(const Touch&)> moved;
        std::function<void(const Touch&)> ended;
        std::function<void(const Touch&)> cancelled;
    };

    TouchListener(Node* owner, Handlers handlers);

    bool isEnabled() const { return enabled_; }
    /// A disabled listener hears nothing, not even the rest of a touch that it has claimed.
    void setEnabled(bool enabled) { enabled_ = enabled; }

private:
    friend class Input;

    WeakPtr<Node> owner_;
    Handlers handlers_;
    bool enabled_ = true;
};

/// Whatever has the keyboard: a text field.
class TextReceiver {
public:
    virtual void receiveText(std::string_view text) = 0;
    virtual void receiveKey(Key key) = 0;

protected:
    ~TextReceiver() = default;
};

class Input {
public:
    void touchBegan(Vec2 location);
    void touchMoved(Vec2 location);
    void touchEnded(Vec2 location);
    void touchCancelled();
    /// Positive notches roll away from the player.
    void wheelTurned(Vec2 location, float notches);
    /// Presses, and their repeats, matter only to a text field; nodes hear releases.
    void keyPressed(Key key);
    void keyReleased(Key key);
    void controllerReleased(ControllerButton button);
    void textTyped(std::string_view text);

    TextReceiver* textReceiver() const { return textReceiver_; }
    void setTextReceiver(TextReceiver* receiver);

private:
    using Handler = std::function<void(const Touch&)> TouchListener::Handlers::*;

    void tell(RefPtr<TouchListener> listener, Handler handler) const;

    Touch touch_;
    RefPtr<TouchListener> claimant_;
    TextReceiver* textReceiver_ = nullptr;
    bool keyWentToText_ = false;
};

}  // namespace engine
