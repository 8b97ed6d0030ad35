// The targets whose input is one file.
#include "Classes/play/Hud.h"
#include "Classes/play/LayerGamePlay.h"
#include "Classes/play/TutorialNode.h"
#include "Classes/play/TutorialUseItem.h"
#include "Classes/play/ViewController.h"
#include "Classes/state/Config1.h"
#include "Targets.h"
#include "engine/core/Random.h"
#include "engine/core/Text.h"
#include "engine/io/Json.h"
#include "engine/io/Plist.h"
#include "engine/io/TileMap.h"
#include "engine/render/Image.h"
#include "engine/scene/Stage.h"

using namespace engine;

namespace quorvel::fuzz {
namespace {

constexpr char kLevelPath[] = "Levels/level1.tmx";
constexpr int kTurns = 4;
/// For all the turns together: a board of few colours may cascade for ever.
constexpr int kMostSeconds = 20;

/// What a tutorial asks for, or else any legal swap.
void takeTurn(Rig& rig, ViewController& controller) {
    const TutorialNode& tutorial = *controller.getTutorial();
    const TutorialUseItem& itemTutorial = *controller.getTutorialItem();
    const auto& swaps = controller.getLevel()->getPossibleSwaps();
    // Checked on tutorial turns too, and it keeps the pick below from an empty set.
    require(!swaps.empty(), "the board waits for a swap, and has none");

    if (tutorial.showsTextOnly()) {
        rig.tap(Stage::getInstance().visibleRect().center());
    } else if (tutorial.holdsPlay()) {
        Rig::flick(Rig::pointOf(tutorial.getCoordA()), Rig::pointOf(tutorial.getCoordB()));
    } else if (itemTutorial.isVisible()) {
        // The item's place is in the HUD's own coordinates, so it is converted to the world's
        // before the flick joins it to the cell.
        const Hud& hud = *controller.getHud();
        Rig::flick(hud.toWorld(hud.getPositionItem(itemTutorial.getTutName())), Rig::pointOf(itemTutorial.getCoord()));
    } else {
        const Swap& swap = *Random::shared().pick(swaps);
        Rig::flick(Rig::pointOf(swap.getJewelA()->getCell()), Rig::pointOf(swap.getJewelB()->getCell()));
    }
}

}  // namespace

// Each reader refuses the others' files within a few bytes.
void engineFiles(Rig& /*rig*/, std::string_view input) {
    // The error texts and the results are dropped, since a refusal is as good an outcome here as a
    // success.
    std::string error;
    parseJson(input, &error);
    parsePlist(input, error);
    TileMap::parse(input, kLevelPath, error);
    Image::measure(input);
}

void levelFiles(Rig& rig, std::string_view input) {
    std::string error;
    const std::optional<TileMap> map = TileMap::parse(input, kLevelPath, error);
    const RefPtr<Level> level = map ? Level::create(1, *map, kLevelPath) : nullptr;
    // Either the parser or Level::create may refuse the file. That is no finding, so a fault
    // logged on the way is forgiven, as Rig::check would fail on it.
    if (!level) return rig.forgiveFault();

    require(LayerGamePlay::enter(level, /*showMission=*/true), "a level that loads cannot be entered");
    Rig::skip(1.5F);
    // The level gives its booster by name, but the button goes by the id: an Item_id of 3 means
    // pressing booster3. When no item has the name, nothing is pressed.
    const StoreItem* taught = Config1::getInstance().getStoreItemByName(level->getStringTutBooster().name);
    if (taught) rig.press(format("booster%d", taught->Item_id));
    rig.press("playBtn");
    ViewController& controller = ViewController::getInstant();
    for (int second = 0, turns = 0; second < kMostSeconds; ++second) {
        if (controller.takesInput()) {
            // The fifth time that input is taken ends the loop, so the fourth turn has been played
            // out by then. While the controller is busy, a pass just waits a second.
            if (++turns > kTurns) break;
            takeTurn(rig, controller);
        }
        Rig::skip(1);
    }
}

}  // namespace quorvel::fuzz
