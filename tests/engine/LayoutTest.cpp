#include "engine/render/Pictures.h"
#include "engine/ui/Label.h"
#include "engine/ui/Skeleton.h"
#include "tests/support/StageTest.h"

namespace engine {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using Layouts = StageTest;

TEST_F(Layouts, APieceTakesParametersOverridesAndChildren) {
    folder.write("pieces/card.csb", R"({"params": {"title": "none"}, "type": "panel", "size": [10, 10],
        "children": [{"type": "text", "name": "caption", "text": "$title", "pin": [0.5, 1], "at": [0, -5]}]})");
    folder.write("pieces/namedCard.csb", R"({"params": {"who": ""}, "use": "card", "name": "$who", "title": "$who"})");
    Layout* layout = addLayout(R"({"children": [
        {"use": "card", "name": "plain"},
        {"use": "namedCard", "who": "Ada", "size": [200, 100], "children": [{"name": "extra"}]}]})");
    EXPECT_EQ(layout->find<Label>("plain/caption")->text(), "none");
    EXPECT_EQ(layout->find<Label>("Ada/caption")->text(), "Ada");
    EXPECT_THAT(layout->find("Ada/caption")->position(), IsNear(100, 95));
    EXPECT_TRUE(layout->find("Ada/extra"));
}

TEST_F(Layouts, ABadFileGivesNullAndOneLineThatNamesItAndTheFault) {
    folder.write("pieces/loop.csb", R"({"children": [{"use": "loop"}]})");
    const std::pair<const char*, const char*> cases[] = {
        {R"({"children": [)", "line"},
        {R"([])", "object"},
        {R"({"children": [{"type": "dial"}]})", "dial"},
        {R"({"children": [{"name": "a", "colour": "#ffffff"}]})", "colour"},
        {R"({"at": [1]})", "\"at\""},
        {R"({"use": "absent"})", "absent"},
        {R"({"use": "loop"})", "itself"},
        {R"({"timeline": {"tracks": [{"node": "ghost", "scale": [[0, 1]]}]}})", "ghost"},
        {R"({"timeline": {"tracks": [{"scale": [[9, 1], [2, 1]]}]}})", "scale"},
    };
    for (const auto& [text, word] : cases) {
        EXPECT_EQ(addLayout(text), nullptr) << text;
        EXPECT_THAT(faults.takeFaults(), ElementsAre(AllOf(HasSubstr(".csb"), HasSubstr(word))));
    }
}

TEST_F(Layouts, ATimelinePlaysOnTopOfWhatTheCodeHasSet) {
    Layout* layout = addLayout(R"({"children": [{"name": "box", "at": [10, 0]}], "timeline": {
        "animations": {"out": [30, 60]},
        "tracks": [{"node": "box", "offset": [[0, [0, 300]], [30, [0, 0]], [60, [0, -60]]]}]}})");
    Node* box = layout->find("box");
    layout->play(0, 30);
    EXPECT_THAT(box->toWorld({}), IsNear(10, 300));
    box->setX(50);
    wait(0.25F);
    EXPECT_THAT(box->toWorld({}), IsNear(50, 150));
    layout->play("out");
    wait(2);
    EXPECT_THAT(box->toWorld({}), IsNear(50, -60));
}

TEST_F(Layouts, ClonesKeepTheirLoopsAndPlayTheirMovementsFromTheStart) {
    folder.write("effects.ExportJson", R"({"skeletons": {"arm": {"bones": [{"name": "hand"}],
        "movements": {"wave": {"frames": 60, "tracks": [{"node": "hand", "offset": [[0, 0], [60, [60, 0]]]}]}}}}})");
    Layout* layout = addLayout(R"({"children": [
        {"type": "skeleton", "file": "effects.ExportJson", "skeleton": "arm", "movement": "wave"},
        {"name": "wheel", "loop": {"frames": 60, "start": 15, "rotation": [[0, 0], [60, 360]]}}]})");
    wait(5);
    Node* twin = scene->addChild(layout->clone());
    wait(0.5F);
    EXPECT_THAT(twin->find("hand")->toWorld({}), IsNear(30, 0));
    EXPECT_NEAR(twin->find("wheel")->pose().rotation, 270, 0.1);
}

TEST_F(Layouts, ADroppedSheetComesBackWithoutASecondCopyOfATextureInUse) {
    Pictures& pictures = Pictures::getInstance();
    RefPtr<SpriteFrame> frame = pictures.get("j1.png");
    const WeakPtr<Texture> texture = frame->texture;
    pictures.removeSheet("res/resource.plist");
    EXPECT_EQ(pictures.get("j2.png")->texture, texture.get());

    frame = nullptr;
    pictures.removeSheet("res/resource.plist");
    EXPECT_FALSE(texture);
}

}  // namespace
}  // namespace engine
