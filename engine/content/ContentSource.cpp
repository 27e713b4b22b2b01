/*
 * Keeps the one installed source and a count of installs, which lets caches notice that the source
 * changed.
 */
#include "engine/content/ContentSource.h"

namespace engine {

namespace {

std::unique_ptr<ContentSource>& installedSource() {
    static std::unique_ptr<ContentSource> source;
    return source;
}

unsigned& installs() {
    static unsigned count = 0;
    return count;
}

}  // namespace

void ContentSource::install(std::unique_ptr<ContentSource> source) {
    installedSource() = std::move(source);
    ++installs();
}

unsigned ContentSource::generation() { return installs(); }

const ContentSource* ContentSource::forPath(const std::string& fullPath) {
    const ContentSource* source = installedSource().get();
    // A path shorter than the root never matches: "/android_asset" lies outside "/android_asset/".
    if (source == nullptr || fullPath.compare(0, source->root().size(), source->root()) != 0) return nullptr;
    return source;
}

}  // namespace engine
