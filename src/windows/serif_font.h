// The serif face of the help text and its print-out.
#pragma once

#include <QFont>

namespace zelmar::windows {

// Times New Roman at `point_size` where it is installed, else a serif with
// the same metrics (Liberation Serif, Tinos), else any serif face.
QFont SerifFont(int point_size);

}  // namespace zelmar::windows
