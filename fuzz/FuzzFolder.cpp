/*
 * Makes a uniquely named folder on first use and deletes it in the destructor of a function-local
 * static, so a process that aborts leaves its folder behind.
 */
#include "fuzz/FuzzFolder.h"

#include <stdlib.h>  // mkdtemp

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace fuzz {

FuzzFolder::FuzzFolder() {
    // mkdtemp replaces the six X characters in place, so the pattern must be a writable string and
    // holds the real name afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "brontail-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        std::perror("brontail fuzz: no temporary folder");
        std::abort();
    }
    _path = pattern + "/";
}

FuzzFolder::~FuzzFolder() {
    // A destructor must not throw, so removal errors go into a code that is dropped.
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
}

const FuzzFolder& FuzzFolder::shared() {
    static const FuzzFolder folder;
    return folder;
}

std::string FuzzFolder::write(const std::string& name, const unsigned char* data, std::size_t size) const {
    std::string path = _path + name;
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path;
}

}  // namespace fuzz
