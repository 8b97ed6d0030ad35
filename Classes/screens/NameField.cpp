/*
 * Runs the typing of a name: edit opens the keyboard, and a touch on the shade gives it up through
 * finish. Saving hangs on the Detached event, which the owner must pass to textFieldEvent.
 */
#include "Classes/screens/NameField.h"

#include "Classes/state/SaveLoadData.h"
#include "Classes/ux/Constants.h"
#include "agents/FacebookAgent.h"
#include "agents/ProtocolUser.h"
#include "engine/ui/Layout.h"
#include "tavix/Classes/TxUtils.h"

using namespace engine;

namespace quorvel {
namespace {

constexpr float kBlinkTime = 0.5F;

}  // namespace

bool NameField::bind(Node& layout, float cursorGap, std::function<void(TextField::Event)> onEvent) {
    field_ = part<TextField>(&layout, "mainNode/textField");
    cursor_ = part(field_, "lb_");
    shade_ = part<Widget>(&layout, "mainNode/panelBlack");
    cursorGap_ = cursorGap;
    // The other methods use these pointers unchecked, so they may be called only after bind has
    // returned true.
    if (!field_ || !cursor_ || !shade_) return false;

    // A touch on the field itself does not start typing; edit does.
    field_->setTouchEnabled(false);
    field_->onEvent(std::move(onEvent));
    shade_->setVisible(false);
    shade_->onTouch([this](TouchEvent /*event*/) { finish(); });
    return true;
}

void NameField::edit() {
    shade_->setVisible(true);
    field_->setPlaceholder(SaveLoadData::getInstance().getNameFacebook());
    field_->attachKeyboard();
    // Ends a blink still running from an earlier edit, since two would toggle the cursor against
    // each other.
    cursor_->stopAllActions();
    cursor_->setVisible(true);
    cursor_->run(forever(sequence(delay(kBlinkTime), toggleVisibility())));
}

void NameField::finish() {
    shade_->setVisible(false);
    field_->detachKeyboard();
}

void NameField::textFieldEvent(TextField::Event event) {
    if (event == TextField::Event::Detached) {
        shade_->setVisible(false);
        save();
        cursor_->stopAllActions();
        cursor_->setVisible(false);
    }
    // Runs for each event, so the cursor follows the text: a width of 80 and a gap of 5 put it at
    // 85.
    cursor_->setX(field_->textSize().width + cursorGap_);
}

void NameField::save() const {
    const std::string& name = field_->text();
    // An empty field leaves the stored name as it was.
    if (name.empty() || FacebookAgent::getInstance().isLoggedIn()) return;
    SaveLoadData& saved = SaveLoadData::getInstance();
    ProtocolUser::getInstance().updateDataUser(saved, TxUtils::getInstance().getDeviceId(), {{SERVER_KEY_NAME, name}});
    saved.setNameFacebook(name);
}

}  // namespace quorvel
