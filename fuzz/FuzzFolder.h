// FuzzFolder: a fresh temporary folder for one fuzzer process, removed with everything in it
// when the process ends normally. Targets that must hand their input over as a file write it
// here.
#pragma once

#include <string>

namespace fuzz {

class FuzzFolder {
public:
    // The process's folder, made on first use; its path ends with '/'.
    static const FuzzFolder& shared();

    const std::string& path() const { return _path; }
    // Writes `size` bytes as the file `name` in the folder (replacing it) and returns its path.
    std::string write(const std::string& name, const unsigned char* data, std::size_t size) const;

    FuzzFolder(const FuzzFolder&) = delete;
    FuzzFolder& operator=(const FuzzFolder&) = delete;

private:
    FuzzFolder();
    ~FuzzFolder();

    std::string _path;
};

}  // namespace fuzz
