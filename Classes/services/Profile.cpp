#include "Classes/services/Profile.h"

#include <cstdlib>

#include "Classes/services/Kit.h"
#include "engine/core/Bounds.h"
#include "engine/core/Text.h"
#include "engine/io/Plist.h"
#include "engine/render/Pictures.h"
#include "engine/scene/Particles.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Skeleton.h"

using namespace engine;

namespace quorvel {
namespace {

/// How long the board may wait for an effect, in seconds: its layout's "custom" text.
constexpr Bounds kEffectLifetime{0, 5};

/// The pattern comes from a file, so it is not left to printf.
std::string numbered(std::string pattern, int number) {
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

void Profile::ensureLoaded() {
    if (loaded_) return;
    addBoardArt();
    loadProfile(kFile);
}

void Profile::loadProfile(const std::string& fileName) {
    const std::optional<Value> file = readPlist(fileName);
    if (!file) return;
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

RefPtr<Node> Profile::particleForKey(std::string_view key) const {
    const auto found = particleFiles_.find(key);
    return found != particleFiles_.end() ? Particles::load(found->second) : nullptr;
}

void Profile::clear() {
    frames_.clear();
    particleFiles_.clear();
}

void Profile::removeAll() {
    Pictures& pictures = Pictures::getInstance();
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

void Profile::loadAnimation(const std::string& name, const ValueMap& definitionOrGroup) {
    for (const auto& [key, member] : definitionOrGroup) {
        if (!member.isMap()) {
            animationNames_.insert(name);
            Pictures::getInstance().addAnimation(name, createAnimationWithFormat(definitionOrGroup));
            return;
        }
        loadAnimation(name + key, member.asMap());
    }
}

RefPtr<Animation> Profile::createAnimationWithFormat(const ValueMap& definition) {
    RefPtr<Animation> animation = make<Animation>();
    animation->delay = valueAt(definition, "delay").asFloat();
    const std::string pattern = valueAt(definition, "format").asString();
    const int frameCount = valueAt(definition, "frameCount").asInt();
    for (int number = 1; number <= frameCount; ++number) {
        if (auto frame = Pictures::getInstance().get(numbered(pattern, number))) animation->frames.push_back(frame);
    }
    return animation;
}

void Profile::loadSpriteFrames(const ValueMap& section) {
    for (const auto& [key, member] : section) loadSpriteFrame(key, member);
}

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

void Profile::loadParticles(const ValueMap& section) {
    for (const auto& [key, file] : section) particleFiles_[key] = file.asString();
}

void Profile::loadArmatureData(const ValueMap& section) {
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
        if (!prototype) continue;
        // An effect that the board would wait for without end is refused as a damaged layout is.
        const std::string& lifetime = prototype->customProperty();
        if (!bounded(std::strtof(lifetime.c_str(), nullptr), kEffectLifetime, file.asString(), "custom")) continue;
        prototype->setUserObject(lifetime);
        prototypes_[key] = prototype;
    }
}

}  // namespace quorvel
