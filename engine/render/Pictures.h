// The caches of textures, sprite frames and frame animations.
//
// Unloading is only about memory: whatever is in use lives on through its users, and a sheet is loaded again when one
// of its frames is asked for. Anything missing logs a fault and gives null.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Singleton.h"
#include "engine/render/SpriteFrame.h"

namespace engine {

class Pictures : public Singleton<Pictures> {
public:
    /// The frame of that name, or else the whole of the picture file at that path. When the index of frames cannot be
    /// read, that is said once, and a name that is no file is not said again. A frame that lies beyond its sheet's
    /// picture is left out when the sheet is added, in one line for the sheet, and is then null.
    RefPtr<SpriteFrame> get(std::string_view nameOrPath);
    /// Whether some sheet has a frame of that name. Logs nothing.
    bool hasFrame(std::string_view name);

    bool addSheet(const std::string& plistPath);
    /// Drops a sheet's frames and its texture.
    void removeSheet(std::string_view plistPath);
    void removeFrame(std::string_view name);

    RefPtr<Texture> texture(const std::string& path);
    void removeTexture(std::string_view path);
    /// Forgets a texture even though it is in use, so that a file written anew is read anew.
    void forgetFile(std::string_view path);
    /// The cached textures, a line each.
    std::string describe() const;

    void addAnimation(std::string name, RefPtr<Animation> animation);
    /// Null, without a fault, when there is none.
    RefPtr<Animation> animation(std::string_view name) const;
    void removeAnimation(std::string_view name);

private:
    template <class T>
    using ByName = std::map<std::string, T, std::less<>>;

    struct CachedTexture {
        RefPtr<Texture> held;
        WeakPtr<Texture> inUse;  // Outlasts `held`, so that a texture is never in memory twice.
    };
    struct Sheet {
        std::string texture;
        std::vector<std::string> frames;
    };

    const ByName<std::string>& sheetOfFrame();

    ByName<CachedTexture> textures_;
    ByName<Sheet> sheets_;
    ByName<RefPtr<SpriteFrame>> frames_;
    ByName<RefPtr<Animation>> animations_;
    std::optional<ByName<std::string>> sheetOfFrame_;
    bool indexDamaged_ = false;
};

}  // namespace engine
