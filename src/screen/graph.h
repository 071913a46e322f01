// The graphics, keyboard and timing layer: two in-memory 640 x 350 pages with
// the classic PC graphics operations on them, and the keyboard buffer, delays,
// clock, speaker and random numbers the game uses. Both backends share it, so a
// headless run and a window show the same pixels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/platform.h"

// --- The backend -----------------------------------------------------------
void SetPlatform(Platform* p);
Platform& CurrentPlatform();
// Back to the state before InitGraph (pages black, buffers empty); for tests.
void ResetGraph();

// --- Graphics --------------------------------------------------------------
constexpr int EGA = 3;
constexpr int EGAHi = 1;
constexpr int grOk = 0;
constexpr int grNotDetected = -2;

enum PutMode { COPY_PUT = 0, XOR_PUT = 1, OR_PUT = 2, AND_PUT = 3, NOT_PUT = 4 };
constexpr int SolidFill = 1;

// Display drivers and stroked fonts are built in; registering one by name
// succeeds (result >= 0) for every name the start-up knows.
int RegisterDriver(const std::string& name);
int RegisterFont(const std::string& name);
std::string GraphErrorMsg(int code);

void InitGraph(int driver, int mode, const std::string& path);
int GraphResult();
void CloseGraph();
bool GraphicsOpen();

void SetActivePage(int page);
void SetVisualPage(int page);
int GetActivePage();
int GetVisualPage();

void SetColor(int colour);
int GetColor();
int GetFillColor();
void SetFillStyle(int pattern, int colour);
void Bar(int x1, int y1, int x2, int y2);
void Bar3D(int x1, int y1, int x2, int y2, int depth, bool top);
void OutTextXY(int x, int y, const std::string& text);
int TextWidth(const std::string& text);
int TextHeight(const std::string& text);
int GetMaxX();
int GetMaxY();
void PutPixel(int x, int y, int colour);
int GetPixel(int x, int y);

// An ImageBlock: w-1, h-1 as little-endian words, then h rows of four plane
// rows (plane 3 first), ceil(w/8) bytes each, bit 7 leftmost; two spare bytes.
unsigned ImageSize(int x1, int y1, int x2, int y2);
// Copies the rectangle of the active page into buf; pixels off the page read
// as colour 0. Writes nothing past buf.size(); a buffer too small for the
// block receives nothing.
void GetImage(int x1, int y1, int x2, int y2, std::span<uint8_t> buf);
// Draws the block with its top-left corner at (x, y) on the active page.
// Nothing is drawn when x < 0, y < 0 or the block crosses the right edge; rows
// below the bottom edge are cut. A block whose header claims more rows than
// the span holds draws only the rows present.
void PutImage(int x, int y, std::span<const uint8_t> block, int mode);

// The drawing page and the shown page as the game keeps them.
extern uint8_t activePage;
extern uint8_t visualPage;
void FlipPages();

// The one save-under buffer shared by every pop-up box.
constexpr std::size_t kPopupSaveSize = 28672;
extern uint8_t popupSave[kPopupSaveSize];

// A page as colour numbers, one byte a pixel row by row (tests, screenshots,
// presenting). Made when asked for; it shows the page as it was at the call.
const uint8_t* PagePixels(int page);

// --- Keyboard --------------------------------------------------------------
bool KeyPressed();
int ReadKey();               // 0 then the scan code for an extended key
// Drops the keys already there; true when an F1 was among them.
bool EmptyKeyboard();
// What the window's close button does while the program waits: handler runs
// at that wait (nothing: the program ends at once).
void SetCloseHandler(void (*handler)());

// --- Time, sound, random ---------------------------------------------------
void Delay(int ms);
void Sound(int hz);
void NoSound();
void GetTime(int& hour, int& minute, int& second, int& hundredths);
int64_t MonotonicMs();
// Waits for a key or until deadlineMs of the monotonic clock. Returns the
// first code of the key, or -1 when the deadline passed. One blocking wait.
int WaitKeyUntil(int64_t deadlineMs);

void Randomize();
void RandSeed(uint64_t seed);
int Random(int n);           // uniform 0..n-1

// --- Instruments -------------------------------------------------------------
// One transcript line, fields joined by tabs, for the installed instruments
// (state/instruments.h); nothing without them.
void Transcript(const std::vector<std::string>& fields);
// Shows the visual page now if it changed since it was last shown.
void PresentIfDirty();
