// ContentSource: packaged content that does not lie on the file system (an APK's assets).
//
// The engine reads content by full path. A platform whose content lives elsewhere installs one
// source; every full path under the source's root (an absolute folder that exists nowhere on
// disk: "/android_asset/" for the Android glue's) is then answered by the source, and every
// other path (the data folder, the settings store, an override placed on the device's storage)
// still goes to the file system. Every content reader goes through it, by way of
// FileReading.h: the file utilities' lookups and whole-file reads (texts, property lists,
// skeleton and atlas files, particle files, sounds' lookups), image headers, the renderers'
// PNG decoding and font files (the layout's and the renderers' glyphs).
// A source keeps the readers' rules: reads are bounded, a missing or unreadable file is a
// failure with a reason, never a crash. Nothing is installed by default. Main thread only.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace engine {

class ContentSource {
public:
    virtual ~ContentSource() = default;

    // The folder the source answers for: absolute, ending with '/'.
    virtual const std::string& root() const = 0;
    // True when `fullPath` names a file of the source (a folder never does).
    virtual bool isFile(const std::string& fullPath) const = 0;
    // The whole file into `*out`; false and `*error` when it is missing, unreadable or larger
    // than `maxBytes`.
    virtual bool read(const std::string& fullPath, std::size_t maxBytes, std::string* out,
                      std::string* error) const = 0;
    // At most the first `count` bytes (fewer when the file is shorter); false and `*error`
    // when it is missing or unreadable.
    virtual bool readHead(const std::string& fullPath, std::size_t count, std::string* out,
                          std::string* error) const = 0;

    // Installs `source` (null goes back to the file system alone). What the file utilities
    // remember of earlier lookups and reads is forgotten.
    static void install(std::unique_ptr<ContentSource> source);
    // Counts the installs: changes whenever the source does.
    static unsigned generation();
    // The installed source when `fullPath` lies under its root, else null.
    static const ContentSource* forPath(const std::string& fullPath);
};

}  // namespace engine
