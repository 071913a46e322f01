#include "screen/transcript.h"

#include "screen/history.h"
#include "state/instruments.h"

void Transcript(std::vector<std::string> fields) {
    Instruments* instruments = CurrentInstruments();
    std::string line;
    if (instruments) {
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (i) line += '\t';
            // A tab or line end inside a text (a damaged data file can hold one)
            // is written as a blank, so that the event keeps its line and fields.
            for (char c : fields[i]) line += (c == '\t' || c == '\n' || c == '\r') ? ' ' : c;
        }
    }
    // The history tells what happened, not who decided it.
    if (fields.size() > 1 && fields[1].rfind('@', 0) == 0) fields.erase(fields.begin() + 1);
    NoteEvent(fields);
    if (instruments) instruments->transcript(line);
}
