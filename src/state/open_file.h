// Opening the game's files for reading. Only a regular file is a file here: a
// folder, a FIFO or a device named like one of them is treated as missing, so
// that no reader waits on a pipe nobody writes or reads an endless device.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using InputFile = std::unique_ptr<std::FILE, FileCloser>;

// A descriptor open for reading (blocking, close-on-exec), or -1 when path is
// not a regular file that can be opened. Never waits, whatever path names.
int OpenRegularFile(const std::string& path);
// The same as a stream; null when OpenRegularFile gives -1.
InputFile OpenRegularFileStream(const std::string& path);
