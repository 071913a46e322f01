// Key codes as the game reads them (ReadKey): an ordinary key is one code, an
// extended key 0 and then its scan code. Every layer speaks them, the
// backends that make them and the dialogs that read them, so they live here.
#pragma once

constexpr int kKeyBackspace = 8;
constexpr int kKeyTab = 9;
constexpr int kKeyEnter = 13;
constexpr int kKeyEsc = 27;
constexpr int kKeySpace = 32;
constexpr int kKeyV = 86;  // capital only

// Scan codes of the extended keys.
constexpr int kScanF1 = 59;  // F2 .. F10 follow: kScanF1 + 1 .. kScanF1 + 9
constexpr int kScanF10 = 68;
constexpr int kScanHome = 71;
constexpr int kScanUp = 72;
constexpr int kScanPgUp = 73;
constexpr int kScanLeft = 75;
constexpr int kScanRight = 77;
constexpr int kScanEnd = 79;
constexpr int kScanDown = 80;
constexpr int kScanPgDn = 81;
constexpr int kScanIns = 82;
constexpr int kScanDel = 83;
