#pragma once

#include <QIcon>
#include <cstdint>

namespace tav::qt {

// The toolbar button picture of a command, drawn by the program: a rounded
// tile in the command group's colour with a short glyph.
QIcon CommandIcon(int32_t id);

}  // namespace tav::qt
