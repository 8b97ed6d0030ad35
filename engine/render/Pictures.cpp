/*
 * Looks pictures up by name and loads them on demand. A name is sought first among the frames
 * already loaded, then in an index that tells which sheet holds it, and last as the path of a
 * picture file. Loading a sheet reads its plist, fetches its texture and checks the entries
 * against the picture's size before they become frames. Textures are cached by path with a strong
 * and a weak reference, so one dropped from the cache can be found again while something still
 * uses it.
 */
#include "engine/render/Pictures.h"

#include <algorithm>

#include "engine/core/Bounds.h"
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

// What a sheet may hold: a frame lies on its picture and is at least a pixel wide and high, a point is from 1 to 16 of
// its pixels, and the borders of a frame that is sliced lie within it. A frame beyond these is left out, and said.
constexpr Bounds kDensity{1, 16};

/// The frame, or else null and what is wrong with it in `fault`.
RefPtr<SpriteFrame> readFrame(const std::string& name, const Value& entry, const RefPtr<Texture>& texture,
                              std::string& fault) {
    // The first fault sticks: later calls check nothing and give 0, so the message names the first
    // value that was wrong. The results mean nothing once `fault` is set, which is why it is
    // looked at before a frame is made.
    const auto number = [&fault](const Value& value, std::string_view key, Bounds bounds) {
        if (fault.empty() && !bounds.holds(value.asDouble())) {
            fault = bounds.refuse(key, value.asDouble());
        }
        return fault.empty() ? value.asFloat() : 0.F;
    };
    const Size picture = texture->size();
    const Value& rect = entry["rect"];
    const float x = number(rect[0], "rect", {0, picture.width - 1});
    const float y = number(rect[1], "rect", {0, picture.height - 1});
    // The room left depends on where the frame starts: on a picture 256 wide, x = 200 allows a
    // width from 1 to 56.
    const Size size{number(rect[2], "rect", {1, picture.width - x}), number(rect[3], "rect", {1, picture.height - y})};
    const float density = entry["density"].isNull() ? 1 : number(entry["density"], "density", kDensity);
    if (!fault.empty()) return nullptr;
    const Value& slice = entry["slice"];
    // Slices are in points and the rect is in pixels, hence the division: a frame 64 pixels wide
    // at density 2 takes borders of up to 32.
    const SpriteFrame::Slices slices{
        number(slice[0], "slice", {0, size.width / density}), number(slice[1], "slice", {0, size.height / density}),
        number(slice[2], "slice", {0, size.width / density}), number(slice[3], "slice", {0, size.height / density})};
    if (!fault.empty()) return nullptr;
    auto frame = make<SpriteFrame>(name, texture, Rect{{x, y}, size});
    frame->density = density;
    frame->slices = slices;
    return frame;
}

}  // namespace

RefPtr<SpriteFrame> Pictures::get(std::string_view nameOrPath) {
    // The entry may be null, for a frame that its sheet left out; that null is then the answer.
    if (const auto frame = frames_.find(nameOrPath); frame != frames_.end()) return frame->second;

    if (const auto sheet = sheetOfFrame().find(nameOrPath); sheet != sheetOfFrame().end()) {
        // The sheet may still be listed although the frame is gone, as after removeFrame().
        // Without this, addSheet() would return at once and the frame would stay missing.
        erase(sheets_, sheet->second);
        if (!addSheet(sheet->second)) return nullptr;
        if (const auto frame = frames_.find(nameOrPath); frame != frames_.end()) return frame->second;
    }

    const std::string path(nameOrPath);
    // Without a usable index a frame's name looks like the path of a missing file, and texture()
    // would log a fault for it at each request.
    if (indexDamaged_ && !Files::getInstance().exists(path)) return nullptr;
    const RefPtr<Texture> whole = texture(path);
    // This frame is not put in `frames_`: each call makes a new one, and only the texture is
    // shared.
    return whole ? make<SpriteFrame>(path, whole, Rect{{}, whole->size()}) : nullptr;
}

bool Pictures::hasFrame(std::string_view name) {
    return frames_.contains(name) || sheetOfFrame().contains(name);
}

const Pictures::ByName<std::string>& Pictures::sheetOfFrame() {
    if (sheetOfFrame_) return *sheetOfFrame_;
    // Put in place before the file is read, so that a missing or damaged index leaves an empty map
    // and is not read again.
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
    // A frame that is left out stays null, so that looking for it again reads the sheet no more.
    std::string firstFault;
    int faults = 0;
    for (const auto& [name, entry] : (*file)["frames"].asMap()) {
        std::string fault;
        // Replaces a frame of the same name from another sheet; whoever holds the old one keeps
        // it.
        frames_[name] = readFrame(name, entry, picture, fault);
        if (!fault.empty() && faults++ == 0) firstFault = format("%s: %s", name.c_str(), fault.c_str());
        sheet.frames.push_back(name);
    }
    if (faults == 1) logFault(plistPath, firstFault);
    if (faults > 1) logFault(plistPath, format("%s; %d frames more are left out", firstFault.c_str(), faults - 1));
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
    // A texture still in use is taken up again even after removeTexture() let go of it. A failed
    // load leaves both references null, so the next call tries the file again.
    cached.held = cached.inUse ? RefPtr<Texture>(cached.inUse.get()) : Texture::fromFile(path);
    cached.inUse = cached.held;
    return cached.held;
}

void Pictures::removeTexture(std::string_view path) {
    // The entry stays, since its weak reference is how texture() finds a picture that is still in
    // use.
    if (const auto cached = textures_.find(path); cached != textures_.end()) cached->second.held = nullptr;
}

void Pictures::forgetFile(std::string_view path) {
    // The weak reference goes too, so the next texture() call loads a second texture beside the
    // old one, which frames already made keep.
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
