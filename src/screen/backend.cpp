/*
 * Keeps a bare pointer to the installed backend; CurrentPlatform throws while it is null.
 */
#include "screen/backend.h"

#include <stdexcept>

namespace {

Platform* gPlatform = nullptr;

}  // namespace

void SetPlatform(Platform* p) { gPlatform = p; }

Platform& CurrentPlatform() {
    if (!gPlatform) throw std::logic_error("no platform set");
    return *gPlatform;
}

bool HavePlatform() { return gPlatform != nullptr; }
