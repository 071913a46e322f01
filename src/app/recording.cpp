#include "app/recording.h"

#include <string>

#include "app/version.h"
#include "screen/board_view.h"
#include "screen/pace.h"

void WriteRecordingHeader(RecordingPlatform& recorder, const char* recordedBy) {
    const std::string seed = std::to_string(recorder.randomSeed());
    recorder.comment(std::string("Valmorada ") + kVersion + ", recorded by " + recordedBy + ", seed " + seed + ":");
    recorder.comment("every key, click, wheel turn and close as the game took them. Played again");
    recorder.comment("where the game's files are (with the GAME.PLY it loaded, if it loaded one) by");
    // The modern view's walks and notices take time that the runner's own
    // view would not, so the keys need the same view.
    const std::string view = ModernView() ? " --view modern" : "";
    recorder.comment("  valmorada-headless --seed " + seed + " --speed " + ComputerSpeedWord(CurrentComputerSpeed()) +
                     view + " --keys THIS-FILE --transcript -");
}
