// Names that are not regular files, planted where the game expects one of its
// files: a reader must treat each as missing, never wait on it or read it for
// ever.
#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <string>

enum class SpecialFile { Fifo, Folder, EndlessDevice };

struct SpecialFileCase {
    SpecialFile kind;
    const char* what;
};

// A FIFO nobody writes hangs a blocking open; /dev/zero never ends.
inline constexpr SpecialFileCase kSpecialFiles[] = {
    {SpecialFile::Fifo, "a FIFO without a writer"},
    {SpecialFile::Folder, "a folder"},
    {SpecialFile::EndlessDevice, "a link to /dev/zero"},
};

// Replaces whatever is at path with one of them; false if it cannot be made.
inline bool PlaceSpecialFile(const std::string& path, SpecialFile kind) {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
    switch (kind) {
        case SpecialFile::Fifo: return mkfifo(path.c_str(), 0644) == 0;
        case SpecialFile::Folder: return std::filesystem::create_directories(path + "/inside", ec);
        case SpecialFile::EndlessDevice:
            std::filesystem::create_symlink("/dev/zero", path, ec);
            return !ec;
    }
    return false;
}
