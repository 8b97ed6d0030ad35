/*
 * Drives widgets on a test stage with made-up taps, drags, wheel turns and keys. Layouts come from
 * JSON text, and callbacks append to a shared list of events, so one check at the end shows both
 * which widget answered and that no other did. A wait follows each fling on a scrolling view, so
 * that its glide is over before the next step.
 */
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextField.h"
#include "tests/support/StageTest.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Widgets = StageTest;

TEST_F(Widgets, TheTopmostThatIsShownAndEnabledTakesTheTap) {
    Layout* layout = addLayout(R"({"children": [
        {"type": "button", "name": "top", "z": 3, "at": [100, 100], "size": [80, 80]},
        {"type": "button", "name": "bottom", "at": [100, 100], "size": [80, 80]},
        {"name": "holder", "z": 1, "children": [{"type": "button", "name": "middle", "at": [100, 100], "size": [80, 80]}]}
    ]})");
    for (const char* name : {"top", "middle", "bottom"}) layout->find<Widget>(name)->onTap(note(name));
    tap({100, 100});
    // A disabled button lets the tap through to the next one below, and a hidden parent takes its
    // children with it, so the three taps go down by z.
    layout->find<Widget>("top")->setEnabled(false);
    tap({100, 100});
    layout->find("holder")->setVisible(false);
    tap({100, 100});
    fling({100, 100}, {300, 100});
    EXPECT_THAT(events, ElementsAre("top", "middle", "bottom"));
}

TEST_F(Widgets, ADragScrollsAListWithoutPressingAndWhatIsClippedAwayTakesNoTap) {
    auto* list = addLayout(R"({"children": [{"type": "listView", "name": "list", "at": [0, 400], "size": [200, 300],
        "children": [{"type": "button", "size": [200, 100]}]}]})")
                     ->find<ListView>("list");
    for (int i = 1; i < 10; ++i) list->insertItem(list->item(0)->clone(), i % 2);
    // Numbered after the insertions, so a number is the place in the final list, 0 at the top.
    for (int i = 0; i < 10; ++i) static_cast<Widget*>(list->item(i))->onTap(note(std::to_string(i)));

    tap({100, 650});
    // The view spans y 400 to 700. Unclipped, an item further down the list would lie here and
    // take this tap.
    tap({100, 350});
    fling({100, 450}, {100, 550});
    wait(3);
    EXPECT_THAT(events, ElementsAre("0"));
    EXPECT_GT(list->offset(), 150) << "the list glides on after the finger has gone";

    // Far more than the list can scroll, so it stops at its end, with item 9 at the view's lower
    // edge.
    stage().input().wheelTurned({100, 500}, -100);
    wait(3);
    tap({100, 410});
    EXPECT_THAT(events, ElementsAre("0", "9"));
}

TEST_F(Widgets, APageViewComesToRestOnAPage) {
    auto* pages = addLayout(R"({"children": [{"type": "pageView", "name": "pages", "size": [400, 300],
        "children": [{"type": "panel", "fill": [0, 0]}, {"type": "panel", "fill": [0, 0]}]}]})")
                      ->find<PageView>("pages");
    pages->onPageTurn([this](int page) { events.push_back(std::to_string(page)); });
    // The first drag, a quarter of a page, turns to page 1. The second finds no further page, so
    // the offset returns to 400 and no turn is reported.
    for (int i = 0; i < 2; ++i) {
        fling({300, 100}, {200, 100});
        wait(3);
        EXPECT_EQ(pages->offset(), 400);
    }
    EXPECT_THAT(events, ElementsAre("1"));
}

TEST_F(Widgets, TextStaysInsideItsBox) {
    const std::string texts[] = {"Hello", "Several words that are too many for one line of this box",
                                 std::string(5000, 'W'), "\xff\xfe\n\n\n\n\n\n\n\n\n\nx"};
    for (const bool wrap : {false, true}) {
        for (const std::string& text : texts) {
            const auto label = make<Label>(text, TextStyle{.fontSize = 30, .outlineWidth = 3, .wrap = wrap});
            label->setSize({200, 80});
            EXPECT_GT(label->textSize().width, 0);
            EXPECT_LE(label->textSize().width, 200.01) << text;
            // The height may pass the box by 0.3 of the font size: 80 + 9 = 89.
            EXPECT_LE(label->textSize().height, 80 + 30 * 0.3) << text;
        }
    }
}

TEST_F(Widgets, ATextFieldTakesWholeCharactersAndKeepsTheBackKeyToItself) {
    struct Screen : Node {
        void onKeyReleased(Key) override { ++keys; }
        int keys = 0;
    };
    auto* screen = scene->addChild(make<Screen>());
    screen->setKeysEnabled(true);
    auto* field = screen->addChild(make<TextField>());
    field->setMaxLength(3);
    field->attachKeyboard();
    Input& input = stage().input();
    const auto press = [&input](Key key) {
        input.keyPressed(key);
        input.keyReleased(key);
    };

    // The limit counts characters, not bytes: the tab is dropped, the next three letters fill the
    // places, and Backspace removes both bytes of the last one at once.
    input.textTyped("a\t\u00e9\u00fcxyz");
    press(Key::Backspace);
    // This Back just ends the typing: one place is free, yet nothing of the text after it arrives,
    // and the screen hears no key until the second Back.
    press(Key::Back);
    input.textTyped("late");
    EXPECT_EQ(field->text(), "a\u00e9");
    EXPECT_EQ(screen->keys, 0);
    press(Key::Back);
    EXPECT_EQ(screen->keys, 1);
}

}  // namespace
}  // namespace engine
