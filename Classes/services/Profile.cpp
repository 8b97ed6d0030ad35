/*
 * Flattens the nested maps of a property list into keys by joining the names on the way down;
 * lookups join the caller's parts the same way and so arrive at the same key. ensureLoaded()
 * registers the art first, then loadProfile() hands each section to its own loader. Frames,
 * particle paths and effect prototypes are held here, while animations live in Pictures and only
 * their names are kept, so that removeAll() can take them out again. A lookup never starts a load,
 * so it finds only what an earlier load has put in.
 */
#include "Classes/services/Profile.h"

#include <cstdlib>

#include "Classes/services/Kit.h"
#include "engine/core/Bounds.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/io/Plist.h"
#include "engine/render/Pictures.h"
#include "engine/scene/Particles.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Skeleton.h"

using namespace engine;

namespace quorvel {
namespace {

// What the catalogue takes of an animation. A count beyond this is a fault of the file: the board's run to a few dozen.
constexpr Bounds kFrameCount{0, 1000};
/// Seconds a frame.
constexpr Bounds kFrameDelay{0, 60};
/// How long the board may wait for an effect, in seconds: its layout's "custom" text.
constexpr Bounds kEffectLifetime{0, 5};

/// The pattern comes from a file, so it is not left to printf.
std::string numbered(std::string pattern, int number) {
    // Only the plain "%d" is known, and only the first one is filled: "a%d.png" with 3 gives
    // "a3.png". A pattern without it comes back unchanged, so each number then names the same
    // frame.
    const std::size_t placeholder = pattern.find("%d");
    return placeholder == std::string::npos ? pattern : pattern.replace(placeholder, 2, std::to_string(number));
}

}  // namespace

void Profile::addBoardArt() {
    const auto addEffects = [](const std::string& sheet, const std::string& description) {
        const std::string folder = "res/particle/GameEffect/";
        Skeletons::getInstance().add(folder + sheet + ".png", folder + sheet + ".plist", folder + description);
    };
    addEffects("res_break_fruit_effect", "BreakFruitEffect.ExportJson");
    addEffects("res_game_effect", "GameEffect.ExportJson");
    Pictures::getInstance().addSheet("res/resource.plist");
}

// The art goes first because the loaders look frames up in Pictures while they read the file. If
// the file can't be read, loaded_ stays false and the next call tries again.
void Profile::ensureLoaded() {
    if (loaded_) return;
    addBoardArt();
    loadProfile(kFile);
}

void Profile::loadProfile(const std::string& fileName) {
    const std::optional<Value> file = readPlist(fileName);
    if (!file) return;
    // Set before the sections are read, since createAnimationWithFormat() names this file in its
    // faults.
    file_ = fileName;
    loadAnimations((*file)["Animations"].asMap());
    loadSpriteFrames((*file)["SpriteFrame"].asMap());
    loadParticles((*file)["PlistParticle"].asMap());
    loadArmatureData((*file)["Armature"].asMap());
    loadCSB((*file)["Csb"].asMap());
    loaded_ = true;
}

RefPtr<Node> Profile::csbNodeForKey(std::string_view key) const {
    const auto found = prototypes_.find(key);
    return Kit::cloneNode(found != prototypes_.end() ? found->second.get() : nullptr);
}

// Null for an unknown key, unlike csbNodeForKey(), so callers must check.
RefPtr<Node> Profile::particleForKey(std::string_view key) const {
    const auto found = particleFiles_.find(key);
    return found != particleFiles_.end() ? Particles::load(found->second) : nullptr;
}

// Animations, prototypes and loaded_ are left alone, so a later ensureLoaded() does not read the
// file again.
void Profile::clear() {
    frames_.clear();
    particleFiles_.clear();
}

void Profile::removeAll() {
    Pictures& pictures = Pictures::getInstance();
    // Goes by the recorded names, so it has to run before they are cleared below.
    for (const std::string& name : animationNames_) pictures.removeAnimation(name);
    for (const auto& [key, frame] : frames_) pictures.removeFrame(key);
    animationNames_.clear();
    prototypes_.clear();
    clear();
    loaded_ = false;
}

std::string Profile::join(std::initializer_list<std::string_view> parts) {
    std::string key;
    for (const std::string_view part : parts) {
        // An empty part ends the key, even with more parts behind it: {"j1", "", "x"} gives "j1".
        if (part.empty()) break;
        key += part;
    }
    return key;
}

RefPtr<SpriteFrame> Profile::frameAt(std::string_view key) const {
    const auto found = frames_.find(key);
    return found != frames_.end() ? found->second : nullptr;
}

RefPtr<Animation> Profile::animationAt(std::string_view key) {
    return Pictures::getInstance().animation(key);
}

void Profile::loadAnimations(const ValueMap& section) {
    for (const auto& [name, member] : section) loadAnimation(name, member.asMap());
}

// A map with a plain value in it is taken for a definition, one of maps only for a group, whose
// names are appended to the key. So "j1" holding a map "row" with a frameCount registers "j1row".
// An empty map registers nothing.
void Profile::loadAnimation(const std::string& name, const ValueMap& definitionOrGroup) {
    for (const auto& [key, member] : definitionOrGroup) {
        if (!member.isMap()) {
            if (RefPtr<Animation> animation = createAnimationWithFormat(name, definitionOrGroup)) {
                // Recorded only when an animation was made, so removeAll() asks for no name that
                // was refused here.
                animationNames_.insert(name);
                Pictures::getInstance().addAnimation(name, std::move(animation));
            }
            return;
        }
        loadAnimation(name + key, member.asMap());
    }
}

RefPtr<Animation> Profile::createAnimationWithFormat(const std::string& name, const ValueMap& definition) const {
    const std::string key = name + "/";
    const auto frameCount =
        bounded<int>(valueAt(definition, "frameCount").asDouble(), kFrameCount, file_, key + "frameCount");
    const auto delay = bounded<float>(valueAt(definition, "delay").asDouble(), kFrameDelay, file_, key + "delay");
    if (!frameCount || !delay) return nullptr;

    RefPtr<Animation> animation = make<Animation>();
    animation->delay = *delay;
    const std::string pattern = valueAt(definition, "format").asString();
    Pictures& pictures = Pictures::getInstance();
    int missing = 0;
    // Frame names count from 1: a frameCount of 3 with "a%d.png" asks for a1.png, a2.png and
    // a3.png. A missing one is left out and the rest close up, so the animation gets shorter; the
    // log has one line for all of them.
    for (int number = 1; number <= *frameCount; ++number) {
        const std::string frame = numbered(pattern, number);
        if (!pictures.hasFrame(frame)) {
            ++missing;
        } else if (auto picture = pictures.get(frame)) {
            animation->frames.push_back(std::move(picture));
        }
    }
    if (missing > 0)
        logFault(file_, format("animation %s lacks %d of its %d frames", name.c_str(), missing, *frameCount));
    return animation;
}

void Profile::loadSpriteFrames(const ValueMap& section) {
    for (const auto& [key, member] : section) loadSpriteFrame(key, member);
}

// A text is the name of a picture, a map is a group whose parts extend the key. The part
// "animation" is set aside for loadAnimation(), so under "j1" it is registered as "j1animation"
// and found by animationForKey(), not by spriteFrameForKey().
void Profile::loadSpriteFrame(const std::string& key, const Value& nameOrGroup) {
    if (!nameOrGroup.isMap()) {
        frames_[key] = Pictures::getInstance().get(nameOrGroup.asString());
        return;
    }
    for (const auto& [part, member] : nameOrGroup.asMap()) {
        if (part == "animation") {
            loadAnimation(key + part, member.asMap());
        } else {
            loadSpriteFrame(key + part, member);
        }
    }
}

// Keeps the paths only; particleForKey() loads the system when it is asked for.
void Profile::loadParticles(const ValueMap& section) {
    for (const auto& [key, file] : section) particleFiles_[key] = file.asString();
}

void Profile::loadArmatureData(const ValueMap& section) {
    // The entry's name serves as both folder and file name: root "res/a" and name "b" give
    // "res/a/b/b0.png" and "res/a/b/b.ExportJson".
    for (const auto& [name, member] : section) {
        const std::string root = member["root"].asString();
        Skeletons::getInstance().add(format("%s/%s/%s0.png", root.c_str(), name.c_str(), name.c_str()),
                                     format("%s//%s/%s0.plist", root.c_str(), name.c_str(), name.c_str()),
                                     format("%s/%s/%s.ExportJson", root.c_str(), name.c_str(), name.c_str()));
    }
}

void Profile::loadCSB(const ValueMap& section) {
    for (const auto& [key, file] : section) {
        const RefPtr<Layout> prototype = Layout::load(file.asString());
        // Skipping leaves a prototype that an earlier file gave under this key in place.
        if (!prototype) continue;
        // An effect that the board would wait for without end is refused as a damaged layout is.
        const std::string& lifetime = prototype->customProperty();
        // A "custom" text of "7" is past the five seconds, so the effect is left out; text that
        // doesn't start with a number reads as 0.
        if (!bounded(std::strtof(lifetime.c_str(), nullptr), kEffectLifetime, file.asString(), "custom")) continue;
        prototype->setUserObject(lifetime);
        prototypes_[key] = prototype;
    }
}

}  // namespace quorvel
