// Text files read line by line, as the text-file reader of the time did.
#pragma once

#include <cstddef>
#include <istream>
#include <string>

// One line: it ends at CR (a LF directly after it is skipped) or at LF; Ctrl-Z
// (code 26) or the end of the file ends the input. The first `limit` characters
// are kept, the rest of the line is skipped. False at the end of the input,
// when no line is left to read.
bool ReadTextLine(std::istream& in, std::string& line, std::size_t limit);
