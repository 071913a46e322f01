#include "screen/transcript.h"

#include "base/code_page.h"
#include "state/game_events.h"
#include "state/instruments.h"

void Transcript(const std::vector<std::string>& fields) {
    Instruments* instruments = CurrentInstruments();
    if (!instruments) return;
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i) line += '\t';
        // A tab or line end inside a text (a damaged data file can hold one)
        // is written as a blank, so that the event keeps its line and fields.
        // The font's accented letters are written as UTF-8, as a reader's
        // tools expect.
        for (char c : Utf8FromCodePage(fields[i])) line += (c == '\t' || c == '\n' || c == '\r') ? ' ' : c;
    }
    instruments->transcript(line);
}

void TranscribeEvent(const GameEvent& event) {
    // An event's fields hold no tab or line end: the line is written as made.
    if (Instruments* instruments = CurrentInstruments()) instruments->transcript("event\t" + EventText(event, '\t'));
}

void MeasureText(const char* where, const std::string& text, std::size_t room) {
    if (text.size() > room) Transcript({"overflow", where, std::to_string(room), text});
}
