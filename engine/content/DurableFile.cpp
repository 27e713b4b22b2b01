/*
 * Replaces a file by way of a temporary one beside it, and returns a different step name for each
 * way this can fail. The cleanup calls can change errno, so the value of the failed step is saved
 * before them and put back before returning.
 */
#include "engine/content/DurableFile.h"

#include <fcntl.h>   // open: the temporary file and the folder to fsync
#include <unistd.h>  // write, fsync, close, unlink

#include <cerrno>
#include <cstdio>  // rename

namespace engine {

namespace {

// "a.txt" gives ".", "/a.txt" gives "/" and "/data/a.txt" gives "/data".
std::string folderOf(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
}

// write may take fewer bytes than asked, so the loop goes on from what is done. An interrupted
// call is retried; a zero return counts as failure, or the loop could spin forever.
bool writeAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

const char* writeFileDurably(const std::string& path, const std::string& bytes) {
    const std::string temporary = path + ".tmp";
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return "creating the temporary file";
    bool written = writeAll(fd, bytes) && ::fsync(fd) == 0;
    int savedErrno = errno;
    // A close error counts only if writing succeeded; otherwise the earlier errno is the one worth
    // reporting.
    if (::close(fd) != 0 && written) {
        written = false;
        savedErrno = errno;
    }
    if (!written || ::rename(temporary.c_str(), path.c_str()) != 0) {
        if (written) savedErrno = errno;
        ::unlink(temporary.c_str());
        errno = savedErrno;
        return written ? "renaming the temporary file" : "writing the temporary file";
    }
    // The rename is durable only once the folder entry is.
    int folder = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The rename has already happened here, so a failure from this point on leaves the new content
    // at the path.
    if (folder < 0) return "opening the folder";
    bool synced = ::fsync(folder) == 0;
    savedErrno = errno;
    ::close(folder);
    errno = savedErrno;
    return synced ? nullptr : "syncing the folder";
}

}  // namespace engine
