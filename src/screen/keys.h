#pragma once

// Key codes as ReadKey returns them; an extended key is 0, then its scan code.
constexpr int kKeyBackspace = 8;
constexpr int kKeyTab = 9;
constexpr int kKeyEnter = 13;
constexpr int kKeyEsc = 27;
constexpr int kKeySpace = 32;
constexpr int kKeyV = 86;   // capital only
constexpr int kScanF1 = 59;
constexpr int kScanUp = 72;
constexpr int kScanDown = 80;
