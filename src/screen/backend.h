// The machine the screen runs on: the backend the entry installs (the window,
// the scripted runner, the page) before anything is drawn or read.
#pragma once

#include "platform/platform.h"

void SetPlatform(Platform* p);
// The installed backend; a logic_error when there is none.
Platform& CurrentPlatform();
bool HavePlatform();
