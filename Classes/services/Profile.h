// The catalogue of the board's pictures and effects, by key, as "profile.plist" lists them.
//
// The catalogue owns its frames, so a screen that drops a sheet takes nothing from the board. A key that it lacks is
// no fault.
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/Singleton.h"
#include "engine/core/Value.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Node.h"

namespace quorvel {

class Profile : public engine::Singleton<Profile> {
public:
    static constexpr char kFile[] = "profile.plist";

    /// Adds the file's entries to those there are, replacing any of the same key.
    void loadProfile(const std::string& fileName);
    /// Gives the engine the skeletal effects and the sheet that kFile draws on.
    static void addBoardArt();
    /// Loads those and kFile, unless the catalogue is loaded.
    void ensureLoaded();
    bool isLoaded() const { return loaded_; }

    /// The key is the parts joined, up to the first empty one: `spriteFrameForKey("j1", JEWEL_FRAME_ROW)`.
    template <class... Parts>
    engine::RefPtr<engine::SpriteFrame> spriteFrameForKey(const Parts&... parts) const {
        return frameAt(join({parts...}));
    }
    template <class... Parts>
    engine::RefPtr<engine::Animation> animationForKey(const Parts&... parts) const {
        return animationAt(join({parts...}));
    }
    /// A fresh copy of an effect, never null. Its user object is its lifetime in seconds.
    engine::RefPtr<engine::Node> csbNodeForKey(std::string_view key) const;
    engine::RefPtr<engine::Node> particleForKey(std::string_view key) const;

    /// Forgets the frames and the particle systems.
    void clear();
    /// Forgets everything, in the engine's caches too.
    void removeAll();

private:
    template <class T>
    using ByKey = std::map<std::string, T, std::less<>>;

    static std::string join(std::initializer_list<std::string_view> parts);
    engine::RefPtr<engine::SpriteFrame> frameAt(std::string_view key) const;
    static engine::RefPtr<engine::Animation> animationAt(std::string_view key);

    void loadAnimations(const engine::ValueMap& section);
    void loadAnimation(const std::string& name, const engine::ValueMap& definitionOrGroup);
    /// Null for a definition whose frame count or delay the catalogue refuses.
    engine::RefPtr<engine::Animation> createAnimationWithFormat(const std::string& name,
                                                                const engine::ValueMap& definition) const;
    void loadSpriteFrames(const engine::ValueMap& section);
    void loadSpriteFrame(const std::string& key, const engine::Value& nameOrGroup);
    void loadParticles(const engine::ValueMap& section);
    static void loadArmatureData(const engine::ValueMap& section);
    void loadCSB(const engine::ValueMap& section);

    ByKey<engine::RefPtr<engine::SpriteFrame>> frames_;
    ByKey<std::string> particleFiles_;
    ByKey<engine::RefPtr<engine::Node>> prototypes_;
    std::set<std::string> animationNames_;
    bool loaded_ = false;
    /// The file being loaded, for what is said of it.
    std::string file_;
};

}  // namespace quorvel
