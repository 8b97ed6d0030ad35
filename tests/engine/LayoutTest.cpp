/*
 * Loads layouts from JSON text and checks the nodes that come out, the faults that are reported
 * and the way timelines move the nodes. Reusable pieces and skeleton files are written to the
 * test's folder first, because a layout looks them up by name while it loads. Faults gather in a
 * shared list which takeFaults hands over and empties, so each check sees just what was reported
 * since the last one. Animation tests move time on with wait and then compare positions with
 * values worked out from the key frames.
 */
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
    // A piece may be built on another: who fills both this piece's name and the title that card
    // asks for.
    folder.write("pieces/namedCard.csb", R"({"params": {"who": ""}, "use": "card", "name": "$who", "title": "$who"})");
    Layout* layout = addLayout(R"({"children": [
        {"use": "card", "name": "plain"},
        {"use": "namedCard", "who": "Ada", "size": [200, 100], "children": [{"name": "extra"}]}]})");
    // No title is given for this one, so the default from the card's params stands.
    EXPECT_EQ(layout->find<Label>("plain/caption")->text(), "none");
    EXPECT_EQ(layout->find<Label>("Ada/caption")->text(), "Ada");
    // The size given at the use, 200 by 100, replaces the card's 10 by 10. The pin [0.5, 1] then
    // lands on (100, 100), and at [0, -5] moves it to (100, 95).
    EXPECT_THAT(layout->find("Ada/caption")->position(), IsNear(100, 95));
    EXPECT_TRUE(layout->find("Ada/extra"));
}

TEST_F(Layouts, ABadFileGivesNullAndOneLineThatNamesItAndTheFault) {
    folder.write("pieces/loop.csb", R"({"children": [{"use": "loop"}]})");
    // Each row pairs a bad layout with a word its fault must contain. The last one has its keys
    // out of order, frame 9 before frame 2.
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
        // ElementsAre with one matcher also fails on a second line, so a fault found deep in a
        // file must not be reported again on the way out.
        EXPECT_THAT(faults.takeFaults(), ElementsAre(AllOf(HasSubstr(".csb"), HasSubstr(word))));
    }
}

TEST_F(Layouts, AMissingPartIsOneLineForEachLoadingThatNamesTheFileEvenFromADetachedClone) {
    folder.write("pieces/row.csb", R"({"name": "row", "children": [{"type": "text", "name": "caption"}]})");
    const std::string text = R"({"children": [{"name": "list", "children": [{"use": "row"}]}, {"name": "spare"}]})";
    Layout* layout = addLayout(text);
    // The full path and the bare name lead to the same node: find searches below the children too.
    EXPECT_EQ(part<Label>(layout, "list/row/caption"), layout->find("caption"));
    // A node that is there but of another kind says so.
    EXPECT_EQ(part<Label>(layout, "spare"), nullptr);
    EXPECT_EQ(part(layout, "list/ghost"), nullptr);
    // The same lookup once more adds no second line to the list below.
    EXPECT_EQ(part(layout, "list/ghost"), nullptr);
    // What lies below a missing node is missing with it.
    EXPECT_EQ(part(layout, "gone/caption"), nullptr);
    // This one and the line before it share a single report, which names the first missing node,
    // gone, and not the full path.
    EXPECT_EQ(part(layout, "gone/badge/count"), nullptr);
    EXPECT_THAT(faults.takeFaults(),
                ElementsAre("layout1.csb: spare is not a Label", "layout1.csb: has no node list/ghost",
                            "layout1.csb: has no node gone"));

    // Rows cloned from a template that has left its layout share the one line; another loading has a line of its own.
    const RefPtr<Node> pattern = layout->find("row")->detach();
    for (int row = 0; row < 3; ++row) EXPECT_EQ(part(pattern->clone().get(), "badge"), nullptr);
    Node& code = *scene->addChild(make<Node>());
    code.addChild(make<Node>());
    // A node made by code but placed under a layout's node is reported under that layout, so it
    // shares the line of the three clones.
    EXPECT_EQ(part(layout->find("list")->addChild(make<Node>()), "badge"), nullptr);
    // With no layout anywhere above it, the node is reported by its own name, which is empty here:
    // "node : has no node badge".
    EXPECT_EQ(part(code.children().front().get(), "badge"), nullptr);
    // A null start gives null and adds no line.
    EXPECT_EQ(part(nullptr, "badge"), nullptr);
    EXPECT_EQ(part(Layout::load("layout1.csb").get(), "list/ghost"), nullptr);
    EXPECT_THAT(faults.takeFaults(), ElementsAre("layout1.csb: has no node badge", "node : has no node badge",
                                                 "layout1.csb: has no node list/ghost"));
}

TEST_F(Layouts, AWatchSeesEveryLookupWithTheEntryOfWhatWasFound) {
    std::vector<std::string> seen;
    watchParts([&seen](const Node* from, std::string_view path, const Node* found) {
        const Value* entry = found ? found->layoutEntry() : nullptr;
        // Builds the path, then the name in the found node's layout entry, then the file. The
        // skeleton's hand has no entry of its own, so its line reads "hand in layout1.csb".
        seen.push_back(std::string(path) + (entry ? " " + (*entry)["name"].asString() : "") +
                       (from && from->layoutSource() ? " in " + from->layoutSource()->path : ""));
    });
    folder.write("effects.ExportJson", R"({"skeletons": {"arm": {"bones": [{"name": "hand"}]}}})");
    Layout* layout = addLayout(R"({"children": [{"name": "box", "children": [{"name": "lid"}]},
        {"type": "skeleton", "file": "effects.ExportJson", "skeleton": "arm"}]})");
    part(layout->find("box")->clone().get(), "lid");
    part(layout, "hand");
    part(layout, "ghost");
    // The watch refers to a local vector, so it has to end before the test does. The lookup of box
    // after it leaves no trace.
    watchParts(nullptr);
    part(layout, "box");
    EXPECT_THAT(seen, ElementsAre("lid lid in layout1.csb", "hand in layout1.csb", "ghost in layout1.csb"));
    EXPECT_THAT(faults.takeFaults(), ElementsAre(HasSubstr("ghost")));

    // Plain lookups have a watch of their own.
    std::vector<std::string> plain;
    Node::watchLookups([&plain](const Node&, std::string_view path, const Node* found) {
        plain.push_back(std::string(path) + (found ? " found" : ""));
    });
    layout->find("box/lid");
    // Unlike find, child looks only at direct children. The lid is one level further down, so this
    // is seen as a lookup that found nothing.
    layout->child("lid");
    Node::watchLookups(nullptr);
    layout->find("box");
    EXPECT_THAT(plain, ElementsAre("box/lid found", "lid"));
}

TEST_F(Layouts, ATimelinePlaysOnTopOfWhatTheCodeHasSet) {
    Layout* layout = addLayout(R"({"children": [{"name": "box", "at": [10, 0]}], "timeline": {
        "animations": {"out": [30, 60]},
        "tracks": [{"node": "box", "offset": [[0, [0, 300]], [30, [0, 0]], [60, [0, -60]]]}]}})");
    Node* box = layout->find("box");
    layout->play(0, 30);
    // The timeline's offset is added to the node's position: (10, 0) and (0, 300) at frame 0 give
    // (10, 300).
    EXPECT_THAT(box->toWorld({}), IsNear(10, 300));
    box->setX(50);
    wait(0.25F);
    // A quarter of a second is 15 of the 30 frames, so the offset has fallen from 300 to 150,
    // while x follows the new position that the code has set.
    EXPECT_THAT(box->toWorld({}), IsNear(50, 150));
    layout->play("out");
    wait(2);
    // The range out ends at frame 60 after half a second. The offset of the last frame then stays.
    EXPECT_THAT(box->toWorld({}), IsNear(50, -60));
}

TEST_F(Layouts, ClonesKeepTheirLoopsAndPlayTheirMovementsFromTheStart) {
    folder.write("effects.ExportJson", R"({"skeletons": {"arm": {"bones": [{"name": "hand"}],
        "movements": {"wave": {"frames": 60, "tracks": [{"node": "hand", "offset": [[0, 0], [60, [60, 0]]]}]}}}}})");
    Layout* layout = addLayout(R"({"children": [
        {"type": "skeleton", "file": "effects.ExportJson", "skeleton": "arm", "movement": "wave"},
        {"name": "wheel", "loop": {"frames": 60, "start": 15, "rotation": [[0, 0], [60, 360]]}}]})");
    wait(5);
    // The original has been playing for five seconds by now, but the clone begins its movement at
    // frame 0.
    Node* twin = scene->addChild(layout->clone());
    wait(0.5F);
    EXPECT_THAT(twin->find("hand")->toWorld({}), IsNear(30, 0));
    // The loop starts at frame 15 and half a second adds 30 frames: 45 of 60 is three quarters of
    // a turn, 270 degrees.
    EXPECT_NEAR(twin->find("wheel")->pose().rotation, 270, 0.1);
}

TEST_F(Layouts, ADroppedSheetComesBackWithoutASecondCopyOfATextureInUse) {
    Pictures& pictures = Pictures::getInstance();
    RefPtr<SpriteFrame> frame = pictures.get("j1.png");
    // A weak pointer watches the texture without keeping it alive; the frame is what holds it.
    const WeakPtr<Texture> texture = frame->texture;
    pictures.removeSheet("res/resource.plist");
    // Asking for a picture loads the dropped sheet again, and it must take up the texture that the
    // first frame still holds.
    EXPECT_EQ(pictures.get("j2.png")->texture, texture.get());

    frame = nullptr;
    pictures.removeSheet("res/resource.plist");
    // With the frame and the sheet both gone, nothing holds the texture any longer.
    EXPECT_FALSE(texture);
}

}  // namespace
}  // namespace engine
