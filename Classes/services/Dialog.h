// What every dialog does alike: it loads a layout, opens, binds its buttons, and closes after a delay.
//
// Once a dialog has begun to close it takes no more taps, so nothing is paid, granted or started twice.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"

namespace quorvel {

class Dialog : public engine::Node {
public:
    bool isClosing() const { return closing_; }
    bool takesTaps() const { return !closing_ && !tapsHeld_; }

protected:
    struct Frames {
        int first;
        int last;
    };
    struct Opening {
        std::string name;                ///< The dialog's node name.
        int z = 0;                       ///< Of the layout within the dialog.
        std::optional<engine::Vec2> at;  ///< The middle of the screen, unless given.
        /// A timeline's animations "in" and "out" go before these.
        Frames in{0, 30};
        Frames out{30, 60};
        float closeDelay = 0.5F;
    };

    /// Adds the layout and plays its opening. False when it cannot be loaded.
    bool openLayout(const std::string& path, Opening opening);
    /// Goes back to the first frame of the opening, and plays it after a pause.
    void reopenAfter(float seconds);
    engine::Layout& layout() const { return *layout_; }

    /// A node that the layout must have: a fault is logged when it has none.
    template <class T = engine::Node>
    T* part(std::string_view path) const {
        return engine::part<T>(layout_, path);
    }
    void setText(std::string_view path, std::string text);
    void setShown(std::string_view path, bool shown);

    /// Binds a button, and returns it. The handler is not called while the dialog is closing or its taps are held.
    engine::Widget* onTap(std::string_view path, std::function<void()> handler);
    engine::Widget* onTap(engine::Widget* button, std::function<void()> handler);
    template <class Derived>
    engine::Widget* onTap(std::string_view path, void (Derived::*handler)()) {
        return onTap(path, [this, handler] { (static_cast<Derived*>(this)->*handler)(); });
    }
    /// For a wait that may or may not end in closing, such as a video.
    void holdTaps(bool held) { tapsHeld_ = held; }

    static void playClick();

    /// Plays the closing; after the delay calls `then`, and removes the dialog. A second call does nothing.
    void close(std::function<void()> then = nullptr) { closeAfter(opening_.closeDelay, std::move(then)); }
    void closeAfter(float seconds, std::function<void()> then = nullptr);

private:
    void playRange(std::string_view animation, Frames frames);

    engine::Layout* layout_ = nullptr;
    Opening opening_;
    bool closing_ = false;
    bool tapsHeld_ = false;
};

inline constexpr int kPopupZ = 10;

/// For a dialog that knows its own place on the running scene.
template <class Kind, class... Args>
void openOnScene(Args&&... args) {
    if (const auto dialog = Kind::create(std::forward<Args>(args)...)) dialog->addToCurrentScene();
}

/// Adds a new popup under that name, unless the parent has such a child already.
template <class Popup>
void openOnce(engine::Node& parent, const std::string& name, int z = kPopupZ) {
    if (!parent.child(name)) parent.addChild(Popup::create(), z, name);
}

}  // namespace quorvel
