// The program's icon, drawn in code so that no image file has to ship with
// the program: a closed padlock.
#pragma once

#include <QIcon>

namespace zelmar::main_form {

// The icon at 16, 32 and 48 pixels.
QIcon ProgramIcon();

}  // namespace zelmar::main_form
