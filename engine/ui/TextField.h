// One line of text that the player types. Enter and the back key give the keyboard up.
#pragma once

#include "engine/ui/Label.h"

namespace engine {

class TextField : public Label, private TextReceiver {
public:
    enum class Event { Attached, Detached, Inserted, Deleted };

    TextField();
    ~TextField() override;

    /// Shown, paler, while the text is empty.
    void setPlaceholder(std::string placeholder);
    /// In characters; limits typing only.
    void setMaxLength(int length) { maxLength_ = length; }
    void onEvent(std::function<void(Event)> handler) { eventHandler_ = std::move(handler); }

    void attachKeyboard();
    void detachKeyboard();
    bool hasKeyboard() const;

protected:
    RefPtr<Node> copy() const override;
    void draw(DrawList& list, const Transform& toView, Color color) override;
    const std::string& shownText() const override { return text().empty() ? placeholder_ : text(); }
    void tapped() override { attachKeyboard(); }
    void onExit() override { releaseKeyboard(); }

private:
    void receiveText(std::string_view typed) override;
    void receiveKey(Key key) override;
    bool releaseKeyboard();
    void tell(Event event);

    std::string placeholder_;
    int maxLength_ = 64;
    std::function<void(Event)> eventHandler_;
};

}  // namespace engine
