/*
 * Turns a layout file into a dialog that opens, takes taps and closes once. openLayout has to
 * succeed first, because the animations work on layout_ and on the frames and delay it keeps in
 * opening_. Handlers bound through onTap check takesTaps() when the tap comes, not when they are
 * bound, and closing_ is never cleared once set.
 */
#include "Classes/services/Dialog.h"

#include "Classes/services/Sound.h"
#include "Classes/services/VisibleRect.h"
#include "engine/core/Log.h"

using namespace engine;

namespace quorvel {
namespace {

constexpr int kLayoutTag = 1001;

}  // namespace

bool Dialog::openLayout(const std::string& path, Opening opening) {
    opening_ = std::move(opening);
    layout_ = addChild(Layout::load(path), opening_.z, kLayoutTag);
    if (!layout_) return false;
    setName(opening_.name);
    layout_->setPosition(opening_.at.value_or(VisibleRect::center()));
    playRange("in", opening_.in);
    return true;
}

void Dialog::reopenAfter(float seconds) {
    // A range of a single frame holds the layout still until the delay is over.
    layout_->play(opening_.in.first, opening_.in.first);
    after(seconds, [this] {
        // The dialog may have begun to close during the pause, and the opening would then play
        // over the closing.
        if (!closing_) playRange("in", opening_.in);
    });
}

void Dialog::playRange(std::string_view animation, Frames frames) {
    if (layout_->hasAnimation(animation)) {
        layout_->play(animation);
    } else {
        layout_->play(frames.first, frames.last);
    }
}

void Dialog::setText(std::string_view path, std::string text) {
    if (auto* label = part<Label>(path)) label->setText(std::move(text));
}

void Dialog::setShown(std::string_view path, bool shown) {
    showPart(layout_, path, shown);
}

Widget* Dialog::onTap(std::string_view path, std::function<void()> handler) {
    return onTap(part<Widget>(path), std::move(handler));
}

Widget* Dialog::onTap(Widget* button, std::function<void()> handler) {
    if (!button) return nullptr;
    button->onTap([this, handler = std::move(handler)] {
        if (takesTaps()) handler();
    });
    return button;
}

void Dialog::playClick() {
    Sound::playClick();
}

void Dialog::closeAfter(float seconds, std::function<void()> then) {
    // The exchange sets the flag and returns its old value, so a later call stops here and its
    // continuation is dropped.
    if (std::exchange(closing_, true)) return;
    playRange("out", opening_.out);
    after(seconds, [this, then = std::move(then)] {
        if (then) then();
        // Comes last, since the removal may free the dialog.
        removeFromParent();
    });
}

}  // namespace quorvel
