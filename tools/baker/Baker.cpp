/*
 * Bakes frame, art and sound sources into sheets, images and sounds for the assets folder. run
 * reads and checks the sources, bakes every output into memory as groups of paths and bytes, and
 * then writes the groups one after another. Since nothing is written before all baking has
 * succeeded, a bad source or a failed render leaves the output untouched. The folders and the
 * sounds file name that run stores first are used by the later steps for paths and messages.
 */
#include "tools/baker/Baker.h"

#include <fstream>
#include <set>

#include "tools/baker/ArtPainter.h"
#include "tools/baker/AtlasPlist.h"
#include "tools/baker/ContactSheet.h"
#include "tools/baker/PlaceholderArt.h"
#include "tools/baker/PngEncoder.h"
#include "tools/baker/SheetPacker.h"
#include "tools/baker/StagedFiles.h"
#include "tools/baker/Synth.h"
#include "tools/baker/WavEncoder.h"

namespace baker {

namespace {

constexpr const char* kImagesContactSheet = "images.png";

// Keeps the slash, so a file name can be appended directly: "ui/hud.plist" gives "ui/" and
// "hud.plist" gives an empty string.
std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

// "ui/hud.plist" becomes "hud.png". The folder is dropped because the property list names its
// image relative to its own folder; callers that need the path put folderOf in front. The last six
// characters are cut without a look at them, so the name must end in ".plist".
std::string Baker::textureNameFor(const std::string& sheet) {
    const std::size_t slash = sheet.rfind('/');
    const std::string file = slash == std::string::npos ? sheet : sheet.substr(slash + 1);
    return file.substr(0, file.size() - std::string(".plist").size()) + ".png";
}

std::string Baker::outputPath(const std::string& relative) const { return _outputFolder + "/" + relative; }

// The frames come first because the art check compares against them. An empty art folder or sounds
// file name skips that reading, but the art check still runs, so a manifest with art frames and no
// art folder fails.
bool Baker::readSources(const BakeOptions& options, std::string& error) {
    std::string text;
    if (!readWholeFile(options.framesFile, text)) {
        error = options.framesFile + ": cannot be read";
        return false;
    }
    if (!_frames.parse(options.framesFile, text, error)) return false;
    if (!options.artFolder.empty() && !_art.readFolder(options.artFolder, error)) return false;
    if (!_art.check(_frames, options.framesFile, error)) return false;
    if (!options.soundsFile.empty()) {
        if (!readWholeFile(options.soundsFile, text)) {
            error = options.soundsFile + ": cannot be read";
            return false;
        }
        if (!_sounds.parse(options.soundsFile, text, error)) return false;
    }
    // An image may not take the file name of a sheet's atlas image.
    std::set<std::string> atlasImages;
    // For a sheet "ui/hud.plist" this holds "ui/hud.png"; a standalone image of that name would be
    // written to the same path as the atlas.
    for (const auto& [sheet, frames] : _frames.framesBySheet())
        atlasImages.insert(folderOf(sheet) + textureNameFor(sheet));
    for (const FrameEntry& image : _frames.standaloneImages()) {
        if (atlasImages.count(image.name)) {
            error = options.framesFile + ":" + std::to_string(image.line) + ": \"" + image.name +
                    "\" is the atlas image of a sheet";
            return false;
        }
    }
    return true;
}

// For an art frame the drawing is there once readSources has passed; frames of other shapes go to
// the placeholder renderer.
Canvas Baker::render(const FrameEntry& frame) const {
    const ArtDrawing* drawing = frame.shape == Shape::Art ? _art.find(frame.name) : nullptr;
    return drawing ? ArtPainter::paint(*drawing, frame.width, frame.height) : PlaceholderArt::render(frame);
}

// Packs first and paints second, because the atlas size is known only after packing. sizes, rects
// and frames are matched by index, so rects[i] has to be the place of frames[i].
bool Baker::bakeSheet(const std::string& sheet, const std::vector<FrameEntry>& frames, FileGroup& group,
                      std::string& error) const {
    std::vector<PackedRect> sizes, rects;
    for (const FrameEntry& f : frames) sizes.push_back(PackedRect{0, 0, f.width, f.height});
    SheetPacker packer;
    if (!packer.pack(sizes, rects)) {
        error = sheet + ": the frames do not fit one " + std::to_string(SheetPacker::kMaxTextureSide) +
                " texture";
        return false;
    }
    Canvas atlas(packer.textureWidth(), packer.textureHeight());
    std::vector<AtlasEntry> entries;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        atlas.blit(render(frames[i]), rects[i].x, rects[i].y);
        entries.push_back({frames[i].name, rects[i]});
    }
    std::string png;
    if (!PngEncoder::encode(atlas, png, error)) return false;
    const std::string texture = textureNameFor(sheet);
    // The image first: a sheet's property list never names a texture that is not there yet.
    group.emplace_back(folderOf(sheet) + texture, std::move(png));
    group.emplace_back(sheet, AtlasPlist::write(entries, texture, atlas.width(), atlas.height()));
    return true;
}

bool Baker::bakeImage(const FrameEntry& image, FileGroup& group, std::string& error) const {
    std::string png;
    // A picture of its own is decoded whole as its scene opens (the splash before the first
    // frame): it is stored for the quicker decode.
    if (!PngEncoder::encode(render(image), png, error, PngEncoder::RowFilter::None)) return false;
    group.emplace_back(image.name, std::move(png));
    return true;
}

bool Baker::bakeSound(const SoundEntry& sound, FileGroup& group, std::string& error) const {
    std::vector<float> samples;
    if (!Synth::render(sound, samples, error)) {
        // Synth's own message is still in error and is read before the assignment replaces it, so
        // the result puts file, line and sound path in front of it.
        error = _soundsFile + ":" + std::to_string(sound.line) + ": " + sound.path + ": " + error;
        return false;
    }
    group.emplace_back(sound.path, WavEncoder::encode(samples, Synth::kSampleRate));
    return true;
}

// Gives each sheet, image and sound a group of its own, and writeGroup commits one group at a
// time. A sheet's image and property list therefore share a group.
bool Baker::bakeEverything(std::vector<FileGroup>& groups, std::string& error) const {
    for (const auto& [sheet, frames] : _frames.framesBySheet()) {
        if (!bakeSheet(sheet, frames, groups.emplace_back(), error)) return false;
    }
    for (const FrameEntry& image : _frames.standaloneImages()) {
        if (!bakeImage(image, groups.emplace_back(), error)) return false;
    }
    for (const SoundEntry& sound : _sounds.sounds()) {
        if (!bakeSound(sound, groups.emplace_back(), error)) return false;
    }
    return true;
}

bool Baker::bakeContactSheets(std::vector<FileGroup>& groups, std::string& error) const {
    auto addSheet = [&](const std::string& title, const std::string& file,
                        const std::vector<FrameEntry>& frames) {
        // All pictures are made before the first cell is, since cells keep pointers into this
        // vector and its growth would leave them dangling.
        std::vector<Canvas> pictures;
        for (const FrameEntry& frame : frames) pictures.push_back(render(frame));
        std::vector<ContactCell> cells;
        for (std::size_t i = 0; i < frames.size(); ++i) cells.push_back({frames[i].name, &pictures[i]});
        std::string png;
        if (!PngEncoder::encode(ContactSheet::compose(title, cells), png, error)) return false;
        // The first emplace_back opens a new group, the second puts the file into it.
        groups.emplace_back().emplace_back(_contactFolder + "/" + file, std::move(png));
        return true;
    };
    for (const auto& [sheet, frames] : _frames.framesBySheet()) {
        if (!addSheet(sheet, textureNameFor(sheet), frames)) return false;
    }
    const std::vector<FrameEntry> images = _frames.standaloneImages();
    // Without standalone images there is no sheet to make, and that counts as success.
    return images.empty() || addSheet("standalone images", kImagesContactSheet, images);
}

// Stages every file of the group before committing, so a file that fails to stage ends the call
// with no commit made.
bool Baker::writeGroup(const FileGroup& group, std::string& error) const {
    StagedFiles files;
    for (const auto& [path, bytes] : group) {
        // Contact sheets carry their whole path; everything else lives in the assets folder.
        const bool whole = !_contactFolder.empty() && path.rfind(_contactFolder + "/", 0) == 0;
        if (!files.stage(whole ? path : outputPath(path), bytes, error)) return false;
    }
    return files.commit(error);
}

// Returns 0 on success and 1 on failure, with the message in errors. Groups written before a
// failing one stay written.
int Baker::run(const BakeOptions& options, std::string& errors) {
    _outputFolder = options.outputFolder;
    _soundsFile = options.soundsFile;
    _contactFolder = options.contactFolder;
    std::vector<FileGroup> groups;
    std::string error;
    // The order matters: baking needs the sources that readSources loads, and || stops at the
    // first step that fails. Contact sheets are made only when a folder for them is given.
    if (!readSources(options, error) || !bakeEverything(groups, error) ||
        (!_contactFolder.empty() && !bakeContactSheets(groups, error))) {
        errors = error;
        return 1;
    }
    for (const FileGroup& group : groups) {
        if (!writeGroup(group, error)) {
            errors = error;
            return 1;
        }
    }
    // Comes last, so a run that fails earlier does not renew the stamp.
    if (!options.stampFile.empty()) {
        std::ofstream stamp(options.stampFile, std::ios::trunc);
        stamp << "baked\n";
        if (!stamp) {
            errors = options.stampFile + ": cannot be written";
            return 1;
        }
    }
    return 0;
}

}  // namespace baker
