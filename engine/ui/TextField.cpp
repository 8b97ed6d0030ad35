/*
 * Lets a label be typed into while it is the stage's text receiver. The input holds one receiver,
 * so that pointer, not a flag here, tells who has the keyboard. Leaving the scene or being
 * destroyed gives it up without an event.
 */
#include "engine/ui/TextField.h"

#include "engine/core/Text.h"
#include "engine/scene/Stage.h"

namespace engine {

TextField::TextField(std::string text, TextStyle style) : Label(std::move(text), std::move(style)) {
    setTouchEnabled(true);
}

TextField::~TextField() {
    releaseKeyboard();
}

RefPtr<Node> TextField::copy() const {
    auto twin = make<TextField>(*this);
    twin->eventHandler_ = nullptr;
    return twin;
}

bool TextField::hasKeyboard() const {
    // Asks for an existing stage, so that destroying a field does not make one.
    Stage* stage = Stage::existing();
    return stage && stage->input().textReceiver() == this;
}

void TextField::attachKeyboard() {
    if (hasKeyboard() || !isRunning()) return;
    Stage::getInstance().input().setTextReceiver(this);
    tell(Event::Attached);
}

void TextField::detachKeyboard() {
    if (releaseKeyboard()) tell(Event::Detached);
}

bool TextField::releaseKeyboard() {
    if (!hasKeyboard()) return false;
    Stage::getInstance().input().setTextReceiver(nullptr);
    return true;
}

void TextField::receiveText(std::string_view typed) {
    std::u32string letters = decodeUtf8(text());
    const size_t before = letters.size();
    for (const char32_t code : decodeUtf8(typed)) {
        // Drops control characters, and counts whole characters, not bytes. Letters beyond the
        // limit are left out one by one.
        if (code >= ' ' && code != 0x7f && std::ssize(letters) < maxLength_) letters += code;
    }
    if (letters.size() == before) return;
    setText(encodeUtf8(letters));
    tell(Event::Inserted);
}

void TextField::receiveKey(Key key) {
    if (key == Key::Enter || key == Key::Back) return detachKeyboard();
    if (key != Key::Backspace || text().empty()) return;
    std::u32string letters = decodeUtf8(text());
    letters.pop_back();
    setText(encodeUtf8(letters));
    tell(Event::Deleted);
}

void TextField::tell(Event event) {
    // Calls a copy, so the handler may replace itself through onEvent() while it runs.
    if (const auto handler = eventHandler_) handler(event);
}

}  // namespace engine
