/*
 * Shows toasts in a bare scene and checks their size, their time on show and what is left of them
 * when the layout lacks a node.
 */
#include "Classes/services/GameServerUI.h"
#include "engine/io/Files.h"
#include "engine/scene/Stage.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutFiles.h"
#include "tests/support/BareTest.h"
#include "tests/support/TempFolder.h"

using namespace engine;
using namespace quorvel;

using ToastTest = testing_support::BareTest;

TEST_F(ToastTest, TheStripFitsTheTextAndGoesAfterTwoSeconds) {
    Stage& stage = Stage::getInstance();
    const RefPtr<Node> scene = make<Node>();
    stage.replaceScene(scene);
    GameServerUI::showToast(*scene, "You haven't recieved coin because closed video soon!", 1);

    const float width = scene->find("bg")->size().width;
    // The strip is as wide as its text and a margin of 60 in all, and stays within a width of 720.
    EXPECT_FLOAT_EQ(width, scene->find<Label>("text")->textSize().width + 60);
    EXPECT_LE(width, 720);

    // Frames are counted instead of timed: at 60 a second two seconds are 120, so the toast is
    // there after 115 and gone after 125.
    for (int frame = 0; frame < 115; ++frame) stage.step();
    EXPECT_EQ(scene->children().size(), 1);
    for (int frame = 0; frame < 10; ++frame) stage.step();
    EXPECT_TRUE(scene->children().empty());
}

TEST_F(ToastTest, ALayoutWithoutItsTextOrItsStripSaysSoOnceAndShowsWhatItHas) {
    const testing_support::TempFolder folder;
    Files::getInstance().setOverrideFolder(folder.path());
    const std::pair<const char*, const char*> cases[] = {
        {R"({"type": "image", "name": "bg", "picture": "ui_toast.png", "size": [400, 68]})", "text"},
        {R"({"type": "text", "name": "text", "font": "fonts/toast_font.fnt"})", "bg"},
    };
    for (const auto& [only, missing] : cases) {
        folder.write("cos/addonUI/alert_node.csb", std::string(R"({"children": [)") + only + "]}");
        const RefPtr<Node> scene = make<Node>();
        GameServerUI::showToast(*scene, "Saved", 1);
        EXPECT_THAT(log.takeFaults(),
                    testing::ElementsAre("cos/addonUI/alert_node.csb: has no node " + std::string(missing)));
        if (const auto* text = scene->find<Label>("text")) {
            EXPECT_EQ(text->text(), "Saved");
        }
        if (const Node* strip = scene->find("bg")) {
            // With no text to fit, the strip keeps the width of its layout.
            EXPECT_EQ(strip->size().width, 400);
        }
        // The next pass writes another layout to the same path, which must be read afresh.
        LayoutFiles::destroyInstance();
    }
}
