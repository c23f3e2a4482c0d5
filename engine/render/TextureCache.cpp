/*
 * Maps image names to shared textures and opens a file when its name is first asked for. The size
 * is read and a decoding job started at that point; the texture's source takes the result when
 * pixels are wanted. A missing or damaged file ends in a checkered placeholder. An entry keeps one
 * reference to its texture until it is removed.
 */
#include "engine/render/TextureCache.h"

#include <map>

#include "engine/base/Log.h"
#include "engine/data/Files.h"
#include "engine/render/Bitmap.h"
#include "engine/render/ImageDecoder.h"

namespace engine {
namespace {

constexpr int PLACEHOLDER_SIDE = 64;

Bitmap placeholder() {
    constexpr int SQUARE = 8;
    Bitmap bitmap(PLACEHOLDER_SIDE, PLACEHOLDER_SIDE, {40, 40, 40, 255});
    for (int y = 0; y < bitmap.height; ++y) {
        for (int x = 0; x < bitmap.width; ++x) {
            if ((x / SQUARE + y / SQUARE) % 2 == 0) bitmap.at(x, y) = {255, 0, 255, 255};
        }
    }
    return bitmap;
}

Texture* open(const std::string& image) {
    const auto path = Files::find(image);
    const auto size = path ? Bitmap::sizeOfFile(*path) : std::nullopt;
    if (!path || !size) {
        log::missing("image", image);
        return make<Texture>(image, Size(PLACEHOLDER_SIDE, PLACEHOLDER_SIDE), placeholder);
    }
    return make<Texture>(image, *size, [path = *path, job = ImageDecoder::start(*path)] {
        auto bitmap = ImageDecoder::take(*job);
        if (!bitmap) log::warning("damaged image: " + path);
        // The texture keeps the size read from the file even when the placeholder replaces damaged
        // pixels, so the layout does not shift.
        return bitmap ? std::move(*bitmap) : placeholder();
    });
}

auto& cache() {
    // Never destroyed, like the director that its textures report to.
    static auto* textures = new std::map<std::string, Ref<Texture>, std::less<>>();
    return *textures;
}

}  // namespace

Texture* TextureCache::get(std::string_view image) {
    auto found = cache().find(image);
    if (found == cache().end()) found = cache().emplace(image, open(std::string(image))).first;
    // A purge may come between this call and the moment the caller takes its own reference.
    ReleasePool::hold(found->second);
    return found->second;
}

bool TextureCache::contains(std::string_view image) {
    return cache().contains(image);
}

std::size_t TextureCache::size() {
    return cache().size();
}

void TextureCache::remove(const Texture* texture) {
    if (!texture) return;
    const auto found = cache().find(texture->getName());
    // Another texture may be cached under the same name, so the entry goes only if it holds this
    // very object.
    if (found != cache().end() && found->second == texture) cache().erase(found);
}

void TextureCache::removeUnused() {
    // A count of 1 is the cache's own reference.
    std::erase_if(cache(), [](const auto& entry) { return entry.second->referenceCount() == 1; });
}

void TextureCache::removeAll() {
    cache().clear();
}

}  // namespace engine
