/*
 * Downloads profile pictures into one PNG per user id in the writable folder, and finds them there
 * again. The saving overloads all end in the one that takes a callback, which checks the id,
 * fetches, decodes, writes and then answers. The id becomes part of a file name, so it has to pass
 * isPlainId before the disk is touched.
 */
#include "agents/FacebookAgent.h"
#include "agents/GraphId.h"
#include "engine/io/Files.h"
#include "engine/io/Http.h"
#include "engine/render/Image.h"
#include "engine/render/Pictures.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ImageView.h"
#include "platform/Settings.h"

namespace quorvel {

using namespace engine;

namespace {

std::string cachePath(const std::string& userId) {
    return Files::getInstance().writablePath() + userId + ".png";
}

std::optional<Image> pictureIn(const HttpResponse& response) {
    return response.succeeded ? Image::decode(response.body) : std::nullopt;
}

bool saveOpaque(const Image& picture, const std::string& path) {
    // Drops the picture loaded from this path before the file is replaced; otherwise a node could
    // go on being given the old one.
    Pictures::getInstance().forgetFile(path);
    return Files::getInstance().write(path, picture.encodeOpaquePng());
}

}  // namespace

void FacebookAgent::savePictureFromUrl(Asker asker, const std::string& userId, const std::string& url,
                                       PictureCallback callback) {
    const GuardedCallback<bool, const std::string&> answer(asker, std::move(callback));
    if (!isPlainId(userId)) return answer(false, {});

    Http::getInstance().send({.url = url}, [asker, answer, path = cachePath(userId)](const HttpResponse& response) {
        // Checked before decoding, so a download whose asker has gone leaves no file behind.
        if (!asker.isListed()) return;
        const std::optional<Image> picture = pictureIn(response);
        // A failed write answers false but still passes the path, so the flag alone tells whether
        // there is a picture.
        picture ? answer(saveOpaque(*picture, path), path) : answer(false, {});
    });
}

void FacebookAgent::savePictureFromUrl(const std::string& userId, const std::string& url) {
    savePictureFromUrl(this, userId, url, PictureCallback());
}

void FacebookAgent::savePictureFromUrl(Asker asker, const std::string& userId, const std::string& url, Node* node) {
    // The node may be destroyed during the download, so it is held weakly; a null pointer passes
    // both casts as null and nothing is shown.
    savePictureFromUrl(asker, userId, url, [node = WeakPtr<Node>(node)](bool saved, const std::string& path) {
        if (!saved) return;
        if (auto* view = dynamic_cast<ImageView*>(node.get())) view->setPicture(path);
        if (auto* sprite = dynamic_cast<Sprite*>(node.get())) sprite->setPicture(path);
    });
}

std::string FacebookAgent::getPicturePath(const std::string& userId) const {
    const std::string path = cachePath(userId);
    return isPlainId(userId) && Files::getInstance().exists(path) ? path : std::string();
}

std::string FacebookAgent::smallPictureUrl(const std::string& userId) {
    // Nothing is put between the setting and the id, so the setting has to end with its own slash.
    return isPlainId(userId) ? platform::settings().facebookPictureUrl + userId + "/picture?type=small" : std::string();
}

void FacebookAgent::getPictureFromUrl(const std::string& url) {
    Http::getInstance().send({.url = url}, pictureIn);
}

}  // namespace quorvel
