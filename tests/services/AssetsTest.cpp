// Opens every file that names a picture, a font, a sound or an effect, the way the game does. Whatever is missing is
// logged as a fault, and a fault fails the test.

#include <filesystem>
#include <map>
#include <regex>
#include <set>

#include "Classes/AppDelegate.h"
#include "Classes/services/Profile.h"
#include "Classes/state/Config1.h"
#include "engine/audio/Audio.h"
#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "engine/io/Plist.h"
#include "engine/render/Pictures.h"
#include "engine/scene/Particles.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Skeleton.h"
#include "tests/support/BareTest.h"
#include "tests/support/TempFolder.h"

using namespace engine;
using namespace quorvel;
using namespace testing;

namespace {

/// The game's files of one kind, by the paths that it opens them with.
std::set<std::string> filesEndingIn(std::string_view extension) {
    const std::filesystem::path root = Files::programFolder() + "../../Resources";
    std::set<std::string> paths;
    for (const auto& file : std::filesystem::recursive_directory_iterator(root)) {
        if (file.path().extension() == extension) paths.insert(file.path().lexically_relative(root));
    }
    EXPECT_THAT(paths, Not(IsEmpty())) << extension;
    return paths;
}

void openEffects() {
    for (const std::string& path : filesEndingIn(".ExportJson")) Skeletons::getInstance().add(path);
    for (const std::string& path : filesEndingIn(".plist")) {
        if (!readPlist(path).value()["maxParticles"].isNull()) Particles::load(path);
    }
}

void openLayouts() {
    for (const std::string& path : filesEndingIn(".csb")) {
        // A piece is whole only with its parameters, and is opened by the layouts that use it.
        if (!path.starts_with("cos/pieces/")) Layout::load(path);
    }
}

void openCatalogues() {
    Profile::getInstance().loadProfile(Profile::kFile);
    const auto profile = readPlist(Profile::kFile).value();
    for (const auto& [key, file] : profile["PlistParticle"].asMap()) Profile::getInstance().particleForKey(key);

    const auto sounds = readJsonFile("sound.json").value();
    for (const auto& [name, file] : sounds.asMap()) Audio::getInstance().play(file.asString());

    for (const auto& item : Config1::getInstance().getStoreItems()) Pictures::getInstance().get(item->Item_Img);
}

/// Only the level editor shows this picture, which it finds in the baked folder.
void openTileset() {
    const std::string tileset = Files::getInstance().read("Levels/tiles.tsx").value();
    std::smatch source;
    ASSERT_TRUE(std::regex_search(tileset, source, std::regex(R"re(<image source="../../build/Resources/(.*?)")re")));
    Pictures::getInstance().texture(source[1]);
}

struct Assets : testing_support::BareTest {
    Assets() { Files::getInstance().setOverrideFolder(folder.path()); }

    static void openEverything() {
        AppDelegate::setUp();
        openEffects();
        openLayouts();
        openCatalogues();
        openTileset();
    }

    testing_support::TempFolder folder;
};

TEST_F(Assets, NothingThatAFileNamesIsMissing) {
    openEverything();
    EXPECT_THAT(log.takeFaults(), IsEmpty());
}

TEST_F(Assets, AMisspeltNameIsFoundInEachKindOfFile) {
    // Each file, and how the name to spoil ends.
    const std::map<std::string, std::string> endings{
        {"cos/pieces/panel.csb", ".png\""},
        {"cos/addonUI/alert_node.csb", ".fnt\""},
        {"cos/effects/effect_break_j1.csb", "\", \"drop"},
        {"particle/butterfly.ExportJson", ".png\""},
        {"res/particle/effect_explode.plist", ".png<"},
        {"profile.plist", ".csb<"},
        {"sound.json", ".wav\""},
        {"storeItem.json", ".png\""},
        {"Levels/tiles.tsx", ".png\""},
    };
    const auto typoOf = [](const std::filesystem::path& file) { return "TypoIn" + file.stem().string(); };
    for (const auto& [file, ending] : endings) {
        std::string text = Files::getInstance().read(file).value();
        folder.write(file, text.insert(text.find(ending), typoOf(file)));
    }
    openEverything();
    const std::vector<std::string> faults = log.takeFaults();
    for (const auto& [file, ending] : endings) EXPECT_THAT(faults, Contains(HasSubstr(typoOf(file))));
}

}  // namespace
