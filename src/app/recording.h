// The top of a recording (valmorada --record, the page's Save recording):
// what plays it again.
#pragma once

#include "platform/key_recorder.h"

// The seed the game plays with and the computers' pace it starts at, as the
// command that replays the script; call it once the pace is known.
void WriteRecordingHeader(RecordingPlatform& recorder, const char* recordedBy);
