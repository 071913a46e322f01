// Writing a file of the game directory so that it is never left half
// written: the saved game, the settings.
#pragma once

#include <string>
#include <string_view>

// Writes all of text to the descriptor.
bool WriteAll(int fd, std::string_view text);

// Writes text to a new file beside path and puts it in path's place only once
// it is complete on disk; whatever stood at the name (a pipe, a link) is
// replaced, not written through. False when it could not be done; path is
// then as it was. First it removes the new files beside path that saves
// killed half-way left; one that another process is still writing stays.
bool ReplaceFile(const std::string& path, std::string_view text);
