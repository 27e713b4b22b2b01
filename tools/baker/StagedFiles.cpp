/*
 * Writes each file under a temporary name beside its target and renames the whole group on commit;
 * the list of entries is what the destructor still has to clean up.
 */
#include "tools/baker/StagedFiles.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace baker {

namespace {
constexpr const char* kTempSuffix = ".baking";
}

StagedFiles::~StagedFiles() {
    for (const Entry& entry : _entries) {
        // The error_code overload keeps the destructor from throwing.
        std::error_code ignored;
        std::filesystem::remove(entry.tempPath, ignored);
    }
}

bool StagedFiles::stage(const std::string& path, const std::string& bytes, std::string& error) {
    std::error_code ec;
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    if (ec) {
        error = "cannot create folder " + parent.string() + ": " + ec.message();
        return false;
    }
    const std::string temp = path + kTempSuffix;
    // Recorded before the file is opened, so a write that fails halfway still gets its temporary
    // file removed.
    _entries.push_back({path, temp});
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    // Checked after close(), because buffered bytes may reach the disk, and fail, only then.
    if (!out) {
        error = "cannot write " + temp;
        return false;
    }
    return true;
}

bool StagedFiles::commit(std::string& error) {
    for (const Entry& entry : _entries) {
        std::error_code ec;
        std::filesystem::rename(entry.tempPath, entry.finalPath, ec);
        if (ec) {
            error = "cannot move " + entry.tempPath + " into place: " + ec.message();
            return false;
        }
    }
    // With the list empty, the destructor has nothing left to remove.
    _entries.clear();
    return true;
}

}  // namespace baker
