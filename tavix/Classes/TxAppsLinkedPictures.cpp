#include "engine/io/Files.h"
#include "engine/io/Http.h"
#include "engine/render/Image.h"
#include "engine/render/Pictures.h"
#include "engine/scene/Sprite.h"
#include "platform/Settings.h"
#include "tavix/Classes/TxAppsLinked.h"
#include "tavix/Classes/Txlog.h"

namespace quorvel {

using namespace engine;

namespace {

constexpr char kCacheFolder[] = "promotions/";
constexpr std::string_view kNotInAFileName("/\\\0", 3);
/// Room for the pictures of a whole list, at the sizes that the views show them, several times over.
constexpr std::size_t kMostCachedBytes = std::size_t{32} << 20;
/// A progressive JPEG as encoders write it has about ten scans. One of more is written again as a plain one, since a
/// view decodes its picture on the game's thread whenever it is shown.
constexpr int kMostScansKept = 16;

bool isCacheName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(kNotInAFileName) == std::string_view::npos;
}

std::string cacheFolder() {
    return Files::getInstance().writablePath() + kCacheFolder;
}

std::string cachePath(const std::string& cacheName) {
    return cacheFolder() + cacheName;
}

std::string uploadFolderUrl() {
    const platform::Settings& settings = platform::settings();
    return settings.uploadFolderUrl.empty() ? settings.configServerUrl + "data/upload/" : settings.uploadFolderUrl;
}

/// The picture as a JPEG file if the name says so, else as a PNG file; empty when it is no picture. It may take long,
/// and touches nothing but its arguments.
std::string inFormatOf(std::string_view name, std::string_view bytes) {
    const std::optional<Image> picture = Image::decode(bytes);
    if (!picture) return {};
    const bool jpeg = name.ends_with(".jpg") || name.ends_with(".jpeg");
    if (jpeg == Image::isJpeg(bytes) && Image::countScans(bytes) <= kMostScansKept) return std::string(bytes);
    return jpeg ? picture->encodeJpeg() : picture->encodePng();
}

}  // namespace

std::string TxAppsLinked::getFileNameFromUrl(const std::string& url) const {
    const std::string folder = uploadFolderUrl();
    // The text alone could name another server, in a folder given without its closing slash.
    if (!url.starts_with(folder) || !isSameServer(url, folder)) return {};
    const std::string name = url.substr(folder.size());
    return isCacheName(name) ? name : std::string();
}

bool TxAppsLinked::isFileExist(const std::string& cacheName) const {
    return isCacheName(cacheName) && Files::getInstance().exists(cachePath(cacheName));
}

std::string TxAppsLinked::getFilePathFromUrl(const std::string& url) const {
    const std::string name = getFileNameFromUrl(url);
    return isFileExist(name) ? cachePath(name) : std::string();
}

void TxAppsLinked::downloadImage(const std::string& url) {
    const std::string name = getFileNameFromUrl(url);
    if (name.empty()) return;
    if (isFileExist(name)) {
        wantedPictures_.insert(name);
        Txlog::v("%s image is exist", name.c_str());
        return;
    }
    pendingDownloads_.insert(name);
    wantedPictures_.insert(name);
    // The address was checked, and a redirect could lead anywhere. A picture from a server is no frame's business
    // until it is ready to be written.
    Http::getInstance().send(
        {.url = url,
         .tag = name,
         .followsRedirects = false,
         .prepare = [name](HttpResponse& response) { response.body = inFormatOf(name, response.body); }},
        std::bind_front(&TxAppsLinked::onDownloadImageCompleted, this));
}

void TxAppsLinked::onDownloadImageCompleted(const HttpResponse& response) {
    pendingDownloads_.erase(response.tag);
    loaded_ = true;
    lastPictureCode_ = response.code;
    if (!response.tag.empty()) Txlog::i("load %s completed", response.tag.c_str());
    if (!response.succeeded) {
        Txlog::e("response failed");
        Txlog::e("error buffer: %s", response.error.c_str());
        return;
    }
    // The body is the file, decoded and written anew as its name asks.
    if (wantedPictures_.contains(response.tag)) keepPicture(response.body, response.tag);
}

void TxAppsLinked::saveImageToMemory(std::string_view bytes, const std::string& cacheName) {
    keepPicture(isCacheName(cacheName) ? inFormatOf(cacheName, bytes) : "", cacheName);
}

void TxAppsLinked::keepPicture(std::string_view file, const std::string& cacheName) const {
    if (file.empty() || !isCacheName(cacheName)) return Txlog::e("Error create file from data");
    std::size_t taken = file.size();
    for (const Files::Entry& kept : Files::getInstance().list(cacheFolder())) {
        if (kept.name != cacheName) taken += kept.bytes;
    }
    if (taken > kMostCachedBytes) return Txlog::e("%s is not kept: the pictures have no more room", cacheName.c_str());
    if (!Files::getInstance().write(cachePath(cacheName), file)) Txlog::e("Error create file from data");
}

void TxAppsLinked::forgetOtherPictures() const {
    Files& files = Files::getInstance();
    for (const Files::Entry& kept : files.list(cacheFolder())) {
        if (!wantedPictures_.contains(kept.name)) files.remove(cachePath(kept.name));
    }
}

RefPtr<Sprite> TxAppsLinked::getSpriteFromUrl(const std::string& url) const {
    const std::string path = getFilePathFromUrl(url);
    if (path.empty()) return nullptr;
    RefPtr<Sprite> sprite = Sprite::create(path);
    Pictures::getInstance().forgetFile(path);
    return sprite;
}

}  // namespace quorvel
