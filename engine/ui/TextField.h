// One line of text that the player types. Enter and the back key give the keyboard up.
#pragma once

#include "engine/ui/Label.h"

namespace engine {

class TextField : public Label, private TextReceiver {
public:
    enum class Event { Attached, Detached, Inserted, Deleted };

    explicit TextField(std::string text = {}, TextStyle style = {});
    ~TextField() override;

    /// In characters; limits typing only.
    void setMaxLength(int length) { maxLength_ = length; }
    void onEvent(std::function<void(Event)> handler) { eventHandler_ = std::move(handler); }

    void attachKeyboard();
    void detachKeyboard();
    bool hasKeyboard() const;

protected:
    RefPtr<Node> copy() const override;
    void tapped() override { attachKeyboard(); }
    void onExit() override { releaseKeyboard(); }

private:
    void receiveText(std::string_view typed) override;
    void receiveKey(Key key) override;
    bool releaseKeyboard();
    void tell(Event event);

    int maxLength_ = 64;
    std::function<void(Event)> eventHandler_;
};

}  // namespace engine
