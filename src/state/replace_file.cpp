#include "state/replace_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>

namespace {

// A new file's name: path, ".tmp.", then the writer's process, a time stamp
// and a count, "GAME.PLY.tmp.4242-123456789-0".
constexpr const char* kTempMark = ".tmp.";

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// A new file beside path, under a name no other writer uses: two games in one
// folder never share it, and O_EXCL refuses a name already taken (a stray
// file, a link planted there), so the next one is tried. The file is returned
// locked (flock): the lock says it is being written until the writer has put
// it in place or died, and ClearLeftovers leaves it alone meanwhile.
int CreateFileBeside(const std::string& path, std::string& name) {
    static std::atomic<unsigned> count{0};
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = path + kTempMark + std::to_string(::getpid()) + "-" + std::to_string(stamp) + "-" +
               std::to_string(count++);
        // 0666 and the umask: the mode a plain new file gets.
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return -1;
        }
        // Between the open and the lock another game's clearing may have
        // taken the file for a leftover: it holds the lock, or has removed
        // the name. Then this name is given up for the next.
        struct stat opened {}, named {};
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &opened) == 0 &&
            ::lstat(name.c_str(), &named) == 0 && SameFile(opened, named))
            return fd;
        ::close(fd);
        ::unlink(name.c_str());
    }
    return -1;
}

std::string DirectoryOf(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string BaseOf(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool Digits(const char*& s) {
    const char* start = s;
    while (*s >= '0' && *s <= '9') ++s;
    return s > start;
}

// Whether name is one CreateFileBeside makes for a file called base.
bool IsTempName(const char* name, const std::string& base) {
    const std::string prefix = base + kTempMark;
    if (std::strncmp(name, prefix.c_str(), prefix.size()) != 0) return false;
    const char* s = name + prefix.size();
    return Digits(s) && *s++ == '-' && Digits(s) && *s++ == '-' && Digits(s) && *s == '\0';
}

// Removes the new files of saves that never finished (the process was killed
// mid-save): a file of our naming that nobody holds locked. One that a game
// still writes is locked, and kept.
void ClearLeftovers(const std::string& path) {
    const std::string base = BaseOf(path);
    DIR* dir = ::opendir(DirectoryOf(path).c_str());
    if (!dir) return;
    const int dirFd = ::dirfd(dir);
    while (const dirent* entry = ::readdir(dir)) {
        if (!IsTempName(entry->d_name, base)) continue;
        // Not blocking and not through a link: only a plain file is ours.
        const int fd = ::openat(dirFd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat opened {}, named {};
        if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            ::fstatat(dirFd, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 && SameFile(opened, named))
            ::unlinkat(dirFd, entry->d_name, 0);
        ::close(fd);
    }
    ::closedir(dir);
}

}  // namespace

bool WriteAll(int fd, std::string_view text) {
    std::size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool ReplaceFile(const std::string& path, std::string_view text) {
    ClearLeftovers(path);
    std::string temp;
    const int fd = CreateFileBeside(path, temp);
    if (fd < 0) return false;
    bool ok = WriteAll(fd, text);
    ok = ok && ::fsync(fd) == 0;
    // The file is closed, and so unlocked, only once it is in place: until
    // then another game's clearing must see it as being written.
    ok = ok && ::rename(temp.c_str(), path.c_str()) == 0;
    ::close(fd);
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    // Make the rename itself durable; a file system that cannot sync a
    // directory has still put the complete file in place.
    int dir = ::open(DirectoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}
