/*
 * Opening graphics, reading keys or a line, telling the time of day, parsing a script and writing
 * a PNG throw std::logic_error; output, sound and added keys are dropped quietly.
 */
#include <stdexcept>
#define NOT_BUILT(name) throw std::logic_error(name ": not built yet")

#include "platform/headless/headless_platform.h"
#include "platform/png_write.h"
// Empty braces zero all 16 entries.
const uint8_t kEgaPalette[16][3] = {};
bool WritePalettePng(const std::string&, const uint8_t*, int, int) { NOT_BUILT("WritePalettePng"); }
std::vector<ScriptKey> ParseKeyScript(const std::string&) { NOT_BUILT("ParseKeyScript"); }
// Keeps the options without parsing their keys: ParseKeyScript throws here, so calling it would
// make construction fail.
HeadlessPlatform::HeadlessPlatform(HeadlessOptions o) : options_(std::move(o)) {}
bool HeadlessPlatform::openGraphics() { NOT_BUILT("headless"); }
void HeadlessPlatform::closeGraphics() {}
void HeadlessPlatform::present(const uint8_t*) {}
bool HeadlessPlatform::pollKey(KeyEvent&) { NOT_BUILT("headless"); }
bool HeadlessPlatform::waitKey(int64_t, KeyEvent&) { NOT_BUILT("headless"); }
// Stays 0, as no wait here moves the clock.
int64_t HeadlessPlatform::nowMs() { return now_; }
TimeOfDay HeadlessPlatform::timeOfDay() { NOT_BUILT("headless"); }
void HeadlessPlatform::sound(int) {}
void HeadlessPlatform::noSound() {}
uint64_t HeadlessPlatform::randomSeed() { return options_.seed; }
bool HeadlessPlatform::consoleInWindow() { return false; }
void HeadlessPlatform::consoleLine(const std::string&) {}
std::string HeadlessPlatform::consoleReadLine() { NOT_BUILT("headless"); }
void HeadlessPlatform::transcript(const std::string&) {}
// False leaves both references unwritten, so the caller's values stand.
bool HeadlessPlatform::forcedDice(int&, int&) { return false; }
bool HeadlessPlatform::forcedCard(int&) { return false; }
void HeadlessPlatform::turnStarting() {}
// The script is dropped unparsed, so keysLeft() stays 0.
void HeadlessPlatform::addKeys(const std::string&) {}
void HeadlessPlatform::addDice(const std::vector<std::pair<int, int>>&) {}
void HeadlessPlatform::addCards(const std::vector<int>&) {}
void HeadlessPlatform::setStartTime(int, int, int) {}
bool HeadlessPlatform::deliverDue(KeyEvent&) { return false; }
