// The picture of each of the nine insurance groups, as the main window's tiles and the forms that
// show a line's group draw it: one colour and one letter per group.
#pragma once

#include <QPixmap>

// The picture of group 1..9 at `size` pixels square; a grey tile for any other number.
QPixmap GroupPicture(int group, int size);
