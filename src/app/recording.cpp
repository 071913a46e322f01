#include "app/recording.h"

#include <string>

#include "app/version.h"
#include "screen/pace.h"

void WriteRecordingHeader(RecordingPlatform& recorder, const char* recordedBy) {
    const std::string seed = std::to_string(recorder.randomSeed());
    recorder.comment(std::string("Valmorada ") + kVersion + ", recorded by " + recordedBy +
                     ": every key, click, wheel turn and close of the game, seed " + seed + ".");
    recorder.comment("Played again where the game's files are (with the GAME.PLY it loaded, if it loaded one):");
    recorder.comment("  valmorada-headless --seed " + seed + " --speed " +
                     ComputerSpeedWord(CurrentComputerSpeed()) + " --keys THIS-FILE --transcript -");
}
