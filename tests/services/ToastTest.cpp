#include "Classes/services/GameServerUI.h"
#include "engine/scene/Stage.h"
#include "engine/ui/Label.h"
#include "tests/support/BareTest.h"

using namespace engine;
using namespace quorvel;

using ToastTest = testing_support::BareTest;

TEST_F(ToastTest, TheStripFitsTheTextAndGoesAfterTwoSeconds) {
    Stage& stage = Stage::getInstance();
    const RefPtr<Node> scene = make<Node>();
    stage.replaceScene(scene);
    GameServerUI::showToast(*scene, "You haven't recieved coin because closed video soon!", 1);

    const float width = scene->find("bg")->size().width;
    EXPECT_FLOAT_EQ(width, scene->find<Label>("text")->textSize().width + 60);
    EXPECT_LE(width, 720);

    for (int frame = 0; frame < 115; ++frame) stage.step();
    EXPECT_EQ(scene->children().size(), 1);
    for (int frame = 0; frame < 10; ++frame) stage.step();
    EXPECT_TRUE(scene->children().empty());
}
