/*
 * Lays cards and notes over the running scene. A card takes over text input on entering, remembers
 * the player's choice, and answers only as it leaves the scene, which is why a scene taken away
 * under it brings an answer too. A note has no answer to give and removes itself after
 * kNoteSeconds.
 */
#include "standins/Cards.h"

#include "Classes/services/Dialog.h"
#include "engine/scene/Stage.h"

namespace standins {

using namespace engine;

namespace {

constexpr int kAboveEverything = 100'000;
constexpr char kNoteName[] = "StandInNote";
constexpr float kNoteSeconds = 3;

/// Like the window that it stands for, it has the keyboard to itself: the game beneath hears no back key.
class Card : public quorvel::Dialog, public TextReceiver {
public:
    bool init(const std::string& path, const std::string& subject, std::function<void(bool finished)> answer) {
        if (!openLayout(path, {.name = "StandInCard", .closeDelay = 0.2F})) return false;
        // Stored only once the layout is open: a card that fails above has nothing to call, and
        // showCard() answers in its place.
        answer_ = std::move(answer);
        setText("lbSubject", subject);
        onTap("btnFinish", [this] { choose(true); });
        onTap("btnCancel", [this] { choose(false); });
        return true;
    }

private:
    void choose(bool finished) {
        finished_ = finished;
        close();
    }

    void receiveText(std::string_view /*text*/) override {}
    void receiveKey(Key key) override {
        if (key == Key::Back && takesTaps()) choose(false);
    }

    void onEnter() override { Stage::getInstance().input().setTextReceiver(this); }
    void onExit() override {
        // With no stage the program is ending, and nobody is left to answer.
        Stage* stage = Stage::existing();
        if (!stage) return;
        // Another receiver may have taken over since, and must keep the keyboard.
        if (stage->input().textReceiver() == this) stage->input().setTextReceiver(nullptr);
        // Emptied before the call, so that a second exit can't answer again. finished_ is still
        // false if nobody chose, which counts as a cancel.
        if (answer_) std::exchange(answer_, nullptr)(finished_);
    }

    std::function<void(bool finished)> answer_;
    bool finished_ = false;
};

}  // namespace

void showCard(const std::string& layout, const std::string& subject, std::function<void(bool finished)> answer) {
    Node* scene = Stage::getInstance().runningScene();
    if (!scene || !scene->addChild(makeAndInit<Card>(layout, subject, answer), kAboveEverything)) answer(false);
}

void showNote(const std::string& text) {
    Stage& stage = Stage::getInstance();
    Node* scene = stage.runningScene();
    if (!scene) return;
    // Notes share one name and one place, so a new one replaces the old.
    if (Node* earlier = scene->child(kNoteName)) earlier->removeFromParent();

    Layout* note = scene->addChild(Layout::load("cos/standins/note.csb"), kAboveEverything, kNoteName);
    if (!note) return;
    if (auto* label = part<Label>(note, "lbText")) label->setText(text);
    note->setPosition(stage.visibleRect().center());
    note->play("pass");
    note->after(kNoteSeconds, [note] { note->removeFromParent(); });
}

}  // namespace standins
