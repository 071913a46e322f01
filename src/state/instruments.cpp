/*
 * Keeps the installed instruments as a bare pointer, never deleting them.
 */
#include "state/instruments.h"

namespace {
Instruments* gInstruments = nullptr;
}

void SetInstruments(Instruments* instruments) { gInstruments = instruments; }

Instruments* CurrentInstruments() { return gInstruments; }
