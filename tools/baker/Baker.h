// Baker: turns the readable content sources into the binary files the game reads.
//
// Both manifests and the drawing sources are read and checked, and every file is drawn, encoded and
// synthesized in memory, before anything is written: a malformed line or a clip that would be silent costs
// nothing but its error message. Then each sprite sheet (atlas PNG + property list), each
// standalone image and each sound clip is written as its own all-or-nothing group
// (StagedFiles): the assets folder holds either the previous bake of a file or the new one,
// never a half-written one. Finally the stamp file is touched so the build knows the bake is
// current.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "tools/baker/ArtSource.h"
#include "tools/baker/Canvas.h"
#include "tools/baker/FrameManifest.h"
#include "tools/baker/SoundManifest.h"

namespace baker {

struct BakeOptions {
    std::string framesFile;
    std::string artFolder;   // the drawing sources; needed once a frame's shape is art
    std::string soundsFile;  // optional
    std::string outputFolder;
    std::string stampFile;      // optional
    std::string contactFolder;  // optional: one review picture per sheet (and one of the images)
};

class Baker {
public:
    // 0 on success; otherwise every message went to `errors` and the result is non-zero.
    int run(const BakeOptions& options, std::string& errors);

private:
    // Files that are written together or not at all: relative path -> bytes, in write order.
    using FileGroup = std::vector<std::pair<std::string, std::string>>;

    bool readSources(const BakeOptions& options, std::string& error);
    bool bakeSheet(const std::string& sheet, const std::vector<FrameEntry>& frames, FileGroup& group,
                   std::string& error) const;
    bool bakeImage(const FrameEntry& image, FileGroup& group, std::string& error) const;
    bool bakeSound(const SoundEntry& sound, FileGroup& group, std::string& error) const;
    bool bakeEverything(std::vector<FileGroup>& groups, std::string& error) const;
    bool bakeContactSheets(std::vector<FileGroup>& groups, std::string& error) const;
    // The frame drawn from its drawing when its shape is art, else as placeholder art.
    Canvas render(const FrameEntry& frame) const;
    bool writeGroup(const FileGroup& group, std::string& error) const;
    std::string outputPath(const std::string& relative) const;
    // The atlas image's name beside its property list ("UI/QZStoreUI.plist" -> "QZStoreUI.png").
    static std::string textureNameFor(const std::string& sheet);

    FrameManifest _frames;
    ArtSource _art;
    SoundManifest _sounds;
    std::string _outputFolder;
    std::string _soundsFile;
    std::string _contactFolder;
};

}  // namespace baker
