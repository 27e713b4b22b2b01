/*
 * Answers each read from the installed content source when the path lies under its root, and from
 * the file system otherwise. The output is cleared first and filled only once a file read has
 * fully succeeded, so a failed file system read leaves it empty rather than partial.
 */
#include "engine/content/FileReading.h"

#include <sys/stat.h>  // stat: size and kind are checked before reading

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "engine/content/ContentSource.h"

namespace engine {

namespace {

using FileHandle = std::unique_ptr<FILE, int (*)(FILE*)>;

FileHandle openForReading(const std::string& path, std::string* error) {
    FileHandle file(std::fopen(path.c_str(), "rb"), &std::fclose);
    // Reads errno at once, before another call can change it.
    if (!file) *error = std::string("cannot be opened (") + std::strerror(errno) + ")";
    return file;
}

}  // namespace

bool isRegularFile(const std::string& path) {
    if (const ContentSource* source = ContentSource::forPath(path)) return source->isFile(path);
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool readWholeFile(const std::string& path, std::size_t maxBytes, std::string* out, std::string* error) {
    std::string ignored;
    if (error == nullptr) error = &ignored;
    out->clear();
    if (const ContentSource* source = ContentSource::forPath(path))
        return source->read(path, maxBytes, out, error);
    struct stat info {};
    // Checked before opening, because opening something like a named pipe could block.
    if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        *error = "no such file";
        return false;
    }
    const std::string tooLarge = "larger than " + std::to_string(maxBytes) + " bytes";
    if (static_cast<std::size_t>(info.st_size) > maxBytes) {
        *error = tooLarge;
        return false;
    }
    FileHandle file = openForReading(path, error);
    if (!file) return false;
    std::string text;
    char chunk[64 * 1024];
    std::size_t length = 0;
    while ((length = std::fread(chunk, 1, sizeof chunk, file.get())) > 0) {
        // The file may have grown since stat, so the bound is checked again before each chunk is
        // kept.
        if (text.size() + length > maxBytes) {
            *error = tooLarge;
            return false;
        }
        text.append(chunk, length);
    }
    // fread returns 0 both at the end and on an error; only this tells them apart.
    if (std::ferror(file.get())) {
        *error = "cannot be read";
        return false;
    }
    *out = std::move(text);
    return true;
}

bool readFileHead(const std::string& path, std::size_t count, std::string* out, std::string* error) {
    std::string ignored;
    if (error == nullptr) error = &ignored;
    out->clear();
    if (const ContentSource* source = ContentSource::forPath(path))
        return source->readHead(path, count, out, error);
    if (!isRegularFile(path)) {
        *error = "no such file";
        return false;
    }
    FileHandle file = openForReading(path, error);
    if (!file) return false;
    std::string head(count, '\0');
    // Shrinks the buffer to what was read: asking for 32 bytes of a 10-byte file yields 10.
    head.resize(std::fread(head.data(), 1, count, file.get()));
    if (std::ferror(file.get())) {
        *error = "cannot be read";
        return false;
    }
    *out = std::move(head);
    return true;
}

}  // namespace engine
