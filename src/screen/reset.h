// Back to the screen a fresh program has: pages, keyboard, random numbers,
// console, sprites, pictures and dialogs. The installed backend stays.
#pragma once

void ResetScreen();
