/*
 * Finds a player's picture in the cache or by download, and fits it into a box of a list row.
 */
#include "Classes/social/PlayerPicture.h"

#include "agents/FacebookAgent.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace quorvel {

void fetchPlayerPicture(Asker asker, Node& row, const std::string& userId, const std::string& url,
                        std::function<void(Node&, const std::string&)> done) {
    FacebookAgent& social = FacebookAgent::getInstance();
    const std::string cached = social.getPicturePath(userId);
    // In these cases the callback runs before this function returns, so the caller's row must be
    // ready by then. Without a cached file and a URL it gets an empty path.
    if (!cached.empty() || url.empty()) return done(row, cached);

    // The row is held weakly, because the list may drop it during the download.
    const auto downloaded = [row = WeakPtr<Node>(&row), done = std::move(done)](bool saved, const std::string& path) {
        if (Node* waiting = row.get()) done(*waiting, saved ? path : std::string());
    };
    social.savePictureFromUrl(asker, userId, url, downloaded);
}

void showPlayerPicture(Node& box, const std::string& userId, const std::string& picture) {
    if (picture.empty()) return;
    Sprite* sprite = box.addChild(Sprite::create(picture), 0, userId);
    if (!sprite) return;
    // Each axis is scaled by itself: a 50 by 100 picture in an 80 by 80 box gets 1.6 and 0.8, and
    // is distorted to fill it.
    sprite->setScale({box.size().width / sprite->size().width, box.size().height / sprite->size().height});
    sprite->setPosition(box.size().center());
}

}  // namespace quorvel
