/*
 * Opens first and checks the descriptor afterwards, so the file checked is the very one that is
 * read.
 */
#include "state/open_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

int OpenRegularFile(const std::string& path) {
    // Without O_NONBLOCK the open itself would wait for a FIFO's writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat info {};
    // O_NONBLOCK served the open alone; it is taken off while the other flags stay.
    const int flags = ::fcntl(fd, F_GETFL);
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || flags < 0 ||
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

InputFile OpenRegularFileStream(const std::string& path) {
    const int fd = OpenRegularFile(path);
    if (fd < 0) return nullptr;
    InputFile f(::fdopen(fd, "rb"));
    // Without a stream nobody else would close the descriptor.
    if (!f) ::close(fd);
    return f;
}
