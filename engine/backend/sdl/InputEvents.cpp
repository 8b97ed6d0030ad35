/*
 * Sorts SDL events by type and hands them to the stage's Input as touches, wheel turns, keys,
 * typed text and controller releases. deliver() is the way in, and mouse positions are turned from
 * window units into view units on the way. touching_ and heldKeys_ remember what has begun, so
 * that an end is passed on only if its beginning was. letGo() empties both when the window loses
 * the focus or is minimised.
 */
#include "engine/backend/sdl/InputEvents.h"

#include <SDL.h>

#include <optional>
#include <utility>

#include "engine/backend/Screen.h"
#include "engine/scene/Stage.h"

namespace engine {
namespace {

std::optional<Key> toKey(SDL_Keycode code) {
    switch (code) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return Key::Back;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Enter;
        case SDLK_APPLICATION:
        case SDLK_MENU: return Key::Menu;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_F5: return Key::F5;
        case SDLK_d: return Key::D;
        case SDLK_CAPSLOCK:
        case SDLK_NUMLOCKCLEAR:
        case SDLK_MODE: return std::nullopt;
        // The codes of the Ctrl, Shift, Alt and GUI keys lie side by side in this range. Alone
        // they are no key press, like the lock keys above.
        default: return code >= SDLK_LCTRL && code <= SDLK_RGUI ? std::nullopt : std::optional(Key::Other);
    }
}

std::optional<ControllerButton> toButton(int button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: return ControllerButton::A;
        case SDL_CONTROLLER_BUTTON_B: return ControllerButton::B;
        case SDL_CONTROLLER_BUTTON_X: return ControllerButton::X;
        case SDL_CONTROLLER_BUTTON_Y: return ControllerButton::Y;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return ControllerButton::Up;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return ControllerButton::Down;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return ControllerButton::Left;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return ControllerButton::Right;
        case SDL_CONTROLLER_BUTTON_START: return ControllerButton::Start;
        case SDL_CONTROLLER_BUTTON_BACK: return ControllerButton::Select;
        default: return std::nullopt;
    }
}

Input& input() {
    return Stage::getInstance().input();
}

}  // namespace

void InputEvents::deliver(const SDL_Event& event, Size window) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEWHEEL: deliverMouse(event, window); break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: deliverKey(event); break;
        case SDL_TEXTINPUT: input().textTyped(event.text.text); break;
        // Here `which` is a device index, but on removal it is an instance id, hence the lookup
        // below. SDL reports the buttons of opened controllers only.
        case SDL_CONTROLLERDEVICEADDED: SDL_GameControllerOpen(event.cdevice.which); break;
        case SDL_CONTROLLERDEVICEREMOVED:
            SDL_GameControllerClose(SDL_GameControllerFromInstanceID(event.cdevice.which));
            break;
        case SDL_CONTROLLERBUTTONUP:
            if (const auto button = toButton(event.cbutton.button)) input().controllerReleased(*button);
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST || event.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                letGo();
            }
            break;
        default: break;
    }
}

void InputEvents::deliverMouse(const SDL_Event& event, Size window) {
    const Rect view = Stage::getInstance().visibleRect();
    const auto inView = [&](int x, int y) { return pointInView({x, y}, window, view); };
    if (event.type == SDL_MOUSEWHEEL) {
        input().wheelTurned(inView(event.wheel.mouseX, event.wheel.mouseY), event.wheel.preciseY);
    } else if (event.type == SDL_MOUSEMOTION) {
        // Moves without the button held, or after a press on the bars, are dropped.
        if (touching_) input().touchMoved(inView(event.motion.x, event.motion.y));
    } else if (event.button.button == SDL_BUTTON_LEFT) {
        const Vec2 point = inView(event.button.x, event.button.y);
        // The flag is cleared before the call, and a second press without a release between ends
        // the first touch before it begins another. A release takes the same path and leaves the
        // flag false.
        if (std::exchange(touching_, false)) input().touchEnded(point);
        // A press outside the view begins no touch, so its moves and its release are ignored too.
        touching_ = event.type == SDL_MOUSEBUTTONDOWN && view.contains(point);
        if (touching_) input().touchBegan(point);
    }
}

void InputEvents::deliverKey(const SDL_Event& event) {
    const SDL_Keycode code = event.key.keysym.sym;
    const auto key = toKey(code);
    if (!key) return;
    if (event.type == SDL_KEYUP) {
        // SDL lets go of every key as the window loses the focus.
        const bool focused = SDL_GetKeyboardFocus() != nullptr;
        // The erase stands first so that the key is forgotten even when the window has no focus.
        // After Ctrl+D it finds nothing, as that press was never entered, and the release of D is
        // dropped.
        if (heldKeys_.erase(code) > 0 && focused) input().keyReleased(*key);
    } else if ((event.key.keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) == 0 && code != SDLK_TAB) {
        heldKeys_.insert(code);
        input().keyPressed(*key);
    }
}

void InputEvents::letGo() {
    // Held keys are dropped without a keyReleased(), while a touch is reported as cancelled, not
    // ended.
    heldKeys_.clear();
    if (std::exchange(touching_, false)) input().touchCancelled();
}

}  // namespace engine
