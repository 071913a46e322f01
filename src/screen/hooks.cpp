/*
 * Defines the single shared hook table, its pointer null until set.
 */
#include "screen/hooks.h"

ScreenHooks screenHooks;
