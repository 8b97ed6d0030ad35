#include "engine/render/Pictures.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "engine/io/Plist.h"

namespace engine {
namespace {

constexpr std::string_view kFrameIndex = "frames.json";

void erase(auto& map, std::string_view key) {
    if (const auto found = map.find(key); found != map.end()) map.erase(found);
}

RefPtr<SpriteFrame> readFrame(const std::string& name, const Value& entry, const RefPtr<Texture>& texture) {
    const Value& rect = entry["rect"];
    const Value& slice = entry["slice"];
    auto frame = make<SpriteFrame>(
        name, texture, Rect{{rect[0].asFloat(), rect[1].asFloat()}, {rect[2].asFloat(), rect[3].asFloat()}});
    frame->density = std::max(1.F, entry["density"].asFloat());
    frame->slices = {slice[0].asFloat(), slice[1].asFloat(), slice[2].asFloat(), slice[3].asFloat()};
    return frame;
}

}  // namespace

RefPtr<SpriteFrame> Pictures::get(std::string_view nameOrPath) {
    if (const auto frame = frames_.find(nameOrPath); frame != frames_.end()) return frame->second;

    if (const auto sheet = sheetOfFrame().find(nameOrPath); sheet != sheetOfFrame().end()) {
        erase(sheets_, sheet->second);
        if (!addSheet(sheet->second)) return nullptr;
        if (const auto frame = frames_.find(nameOrPath); frame != frames_.end()) return frame->second;
    }

    const std::string path(nameOrPath);
    if (indexDamaged_ && !Files::getInstance().exists(path)) return nullptr;
    const RefPtr<Texture> whole = texture(path);
    return whole ? make<SpriteFrame>(path, whole, Rect{{}, whole->size()}) : nullptr;
}

bool Pictures::hasFrame(std::string_view name) {
    return frames_.contains(name) || sheetOfFrame().contains(name);
}

const Pictures::ByName<std::string>& Pictures::sheetOfFrame() {
    if (sheetOfFrame_) return *sheetOfFrame_;
    ByName<std::string>& index = sheetOfFrame_.emplace();
    if (Files::getInstance().exists(kFrameIndex)) {
        const std::optional<Value> file = readJsonFile(kFrameIndex);
        if (file && !file->isMap()) logFault(kFrameIndex, "is no index of frames");
        indexDamaged_ = !file || !file->isMap();
        if (!indexDamaged_) {
            for (const auto& [frame, sheet] : file->asMap()) index.emplace(frame, sheet.asString());
        }
    }
    return index;
}

bool Pictures::addSheet(const std::string& plistPath) {
    if (sheets_.contains(plistPath)) return true;
    const std::optional<Value> file = readPlist(plistPath);
    if (!file) return false;
    if (!(*file)["texture"].isText() || !(*file)["frames"].isMap()) {
        logFault(plistPath, "is no sheet");
        return false;
    }

    Sheet sheet{.texture = (*file)["texture"].asString()};
    const RefPtr<Texture> picture = texture(sheet.texture);
    if (!picture) return false;
    for (const auto& [name, entry] : (*file)["frames"].asMap()) {
        frames_[name] = readFrame(name, entry, picture);
        sheet.frames.push_back(name);
    }
    sheets_.emplace(plistPath, std::move(sheet));
    return true;
}

void Pictures::removeSheet(std::string_view plistPath) {
    const auto sheet = sheets_.find(plistPath);
    if (sheet == sheets_.end()) return;
    for (const std::string& name : sheet->second.frames) removeFrame(name);
    removeTexture(sheet->second.texture);
    sheets_.erase(sheet);
}

void Pictures::removeFrame(std::string_view name) {
    erase(frames_, name);
}

RefPtr<Texture> Pictures::texture(const std::string& path) {
    CachedTexture& cached = textures_[path];
    cached.held = cached.inUse ? RefPtr<Texture>(cached.inUse.get()) : Texture::fromFile(path);
    cached.inUse = cached.held;
    return cached.held;
}

void Pictures::removeTexture(std::string_view path) {
    if (const auto cached = textures_.find(path); cached != textures_.end()) cached->second.held = nullptr;
}

void Pictures::forgetFile(std::string_view path) {
    erase(textures_, path);
}

std::string Pictures::describe() const {
    std::string lines;
    for (const auto& [path, cached] : textures_) {
        if (const Texture* texture = cached.inUse) {
            lines += format("%s %.0f x %.0f, %d holders\n", path.c_str(), texture->size().width, texture->size().height,
                            texture->referenceCount());
        }
    }
    return lines;
}

void Pictures::addAnimation(std::string name, RefPtr<Animation> animation) {
    animations_[std::move(name)] = std::move(animation);
}

RefPtr<Animation> Pictures::animation(std::string_view name) const {
    const auto found = animations_.find(name);
    return found == animations_.end() ? nullptr : found->second;
}

void Pictures::removeAnimation(std::string_view name) {
    erase(animations_, name);
}

}  // namespace engine
