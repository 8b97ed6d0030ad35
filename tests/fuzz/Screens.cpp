// The targets whose input is one of the game's own files that is drawn: each is put in place of the game's file, loaded
// as the game loads it, and then laid out, played and drawn, so that a value that only breaks what uses it is found.
// A damaged file may be refused with a line in the log; what may not happen is a crash, a hang or a turn that never
// ends.
#include "Classes/play/LayerGamePlay.h"
#include "Classes/play/ViewController.h"
#include "Classes/services/Profile.h"
#include "Targets.h"
#include "engine/render/Font.h"
#include "engine/scene/Stage.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutFiles.h"
#include "tests/support/BoardText.h"

using namespace engine;

namespace quorvel::fuzz {
namespace {

constexpr char kTypeface[] = "fonts/Carter One.ttf";
/// A turn with a blast and its effects takes about two seconds.
constexpr float kMostSecondsForATurn = 10;
/// How often a turn is drawn: a line blast lasts 0.45 s, and its embers fly for the first 0.2 s.
constexpr float kGlance = 0.1F;

/// A layout's timeline of 120 frames, and a little more.
constexpr int kFramesOfALayout = 150;

/// Plays so many frames and draws the first few and every fifth: particles move only when they are drawn, and those of
/// a burst are gone within a fraction of a second.
void drawWhilePlaying(int frames) {
    Stage& stage = Stage::getInstance();
    for (int frame = 0; frame < frames; ++frame) {
        stage.step();
        if (frame < 10 || frame % 5 == 0) stage.drawList();
    }
}

/// Boxes that a text may be given, from none to one of no size, and one far larger than the screen.
constexpr std::optional<Size> kBoxes[] = {std::nullopt,  Size{200, 60}, Size{40, 400},
                                          Size{720, 20}, Size{0, 0},    Size{100000, 100000}};

/// Shows the texts that the game writes in bitmap fonts, in each box, wrapped and not.
void showTexts(Rig& rig, const std::string& font) {
    auto screen = make<Node>();
    float y = 0;
    for (const bool wrap : {false, true}) {
        for (const std::optional<Size>& box : kBoxes) {
            for (const char* text : {"1200", "+5 Moves\nNo. 12", "x9,999,999 .:/-%", ""}) {
                auto label = make<Label>(text, TextStyle{.font = font, .fontSize = wrap ? 0.F : 30.F, .wrap = wrap});
                if (box) label->setSize(*box);
                label->setPosition({360, y += 20});
                screen->addChild(label);
            }
        }
    }
    rig.show(screen);
}

/// Plays one swap on a board of its own, and waits for the turn to end.
void playTurn(Rig& rig, const testing_support::BoardText& board, Cell from, Cell to) {
    require(LayerGamePlay::enter(board.level(), false), "a level that loads cannot be entered");
    rig.step();
    ViewController& controller = ViewController::getInstant();
    controller.start();
    controller.showGame();
    Rig::skip(2);
    require(controller.takesInput(), "the board does not settle");
    Rig::flick(Rig::pointOf(from), Rig::pointOf(to));
    // Drawn as it goes, so that its effects are drawn while they last.
    for (float seconds = 0; !controller.takesInput(); seconds += kGlance) {
        require(seconds < kMostSecondsForATurn, "the turn never ends");
        Stage::getInstance().step(kGlance);
        Stage::getInstance().drawList();
    }
}

/// Swapping the cells of the bottom row (0, 0) and (1, 0), or (2, 1) and (2, 0), sets off what the row holds.
testing_support::BoardText orchard(const std::string& bottomRow) {
    return testing_support::board("4 5 6 4 5", "5 6 4 5 6", "6 4 5 6 4", "2 3 1 2 3", bottomRow)
        .with("target", 1000000);
}

/// What a target has put in the game's place is taken away again, and what the game had made of it forgotten.
class Replaced {
public:
    Replaced(Rig& rig, std::vector<std::string> paths, std::string_view input) : rig_(rig), paths_(std::move(paths)) {
        for (const std::string& path : paths_) rig_.replaceFile(path, input);
        forget();
    }
    Replaced(const Replaced&) = delete;
    ~Replaced() {
        for (const std::string& path : paths_) rig_.restoreFile(path);
        forget();
    }

private:
    static void forget() {
        LayoutFiles::destroyInstance();
        Profile::destroyInstance();
        Fonts::destroyInstance();
        Fonts::getInstance().setDefault(kTypeface);
    }

    Rig& rig_;
    std::vector<std::string> paths_;
};

}  // namespace

void layoutFiles(Rig& rig, std::string_view input) {
    const Replaced replaced(rig, {"fuzz/layout.csb"}, input);
    const RefPtr<Layout> layout = Layout::load("fuzz/layout.csb");
    if (!layout) return;
    rig.show(nullptr);
    Stage::getInstance().runningScene()->addChild(layout);
    layout->play(0, 120, false);
    drawWhilePlaying(kFramesOfALayout);
}

void fontFiles(Rig& rig, std::string_view input) {
    // Its page, fonts/lbBonus.png, is the game's.
    const Replaced replaced(rig, {"fonts/lbBonus.fnt"}, input);
    showTexts(rig, "fonts/lbBonus.fnt");
}

void profileFiles(Rig& rig, std::string_view input) {
    const Replaced replaced(rig, {Profile::kFile}, input);
    Profile::getInstance().ensureLoaded();
    rig.openMission();
    rig.press("playBtn");
    rig.winLevel();
    rig.forgiveFault();
}

void effectFiles(Rig& rig, std::string_view input) {
    const Replaced replaced(rig,
                            {"cos/effects/effect_break_jewel_by_JA.csb", "cos/effects/effect_break_jc.csb",
                             "cos/effects/effect_break_jr.csb", "cos/effects/effect_break_j5.csb"},
                            input);
    Profile::getInstance().ensureLoaded();
    playTurn(rig, orchard("@ 5 2 3 2"), {0, 0}, {1, 0});
    playTurn(rig, orchard("1| 1 2 3 2"), {2, 1}, {2, 0});
    rig.forgiveFault();
}

void mapPages(Rig& rig, std::string_view input) {
    const Replaced replaced(rig, {"map/map1.tmx"}, input);
    rig.showMap();
    Stage::getInstance().drawList();
    rig.forgiveFault();
}

}  // namespace quorvel::fuzz
