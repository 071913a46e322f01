/*
 * Saving and loading both throw std::logic_error here, touching no file.
 */
#include <stdexcept>
#define NOT_BUILT(name) throw std::logic_error(name ": not built yet")
#include "game/save_load.h"
void SaveGame() { NOT_BUILT("SaveGame"); }
bool LoadGame() { NOT_BUILT("LoadGame"); }
