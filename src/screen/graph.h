// The two 640 x 350 pages and the classic PC graphics operations on them:
// the graphics mode, the pages, colours, bars, text and image blocks. Every
// backend shows these pages, so a headless run, the window and the page show
// the same pixels.
// The keyboard and waits are screen/keyboard.h, the random numbers
// screen/random.h, the transcript screen/transcript.h, the backend they all
// run on screen/backend.h, and the kernels below the pages page_kernels.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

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

// The bytes of the ImageBlock (screen/image_block.h) of a rectangle; 0 above
// 65535, which no block may take.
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

// Shows the visual page now if it changed since it was last shown.
void PresentIfDirty();

// Both pages and everything of the drawing state the dialogs rely on (the
// pages in use, colours, the pop-ups' save buffer), taken whole and put back
// exactly: what an overlay over any dialog needs to leave no trace.
class ScreenSnapshot {
public:
    ScreenSnapshot();
    ~ScreenSnapshot();
    void Restore();
    ScreenSnapshot(const ScreenSnapshot&) = delete;
    ScreenSnapshot& operator=(const ScreenSnapshot&) = delete;

private:
    struct Saved;
    Saved* saved_;
};

// Back to the state before InitGraph (pages black, buffers empty): ResetScreen.
void ResetGraph();
