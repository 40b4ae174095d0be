// The lists shared by the line and shape panels.
#pragma once

#include <QString>

#include <functional>

class QComboBox;
class QWidget;

// The line width box: widths in points, "0.216" to "24"; typing is allowed.
QComboBox* MakeWidthBox(QWidget* parent);
// Lets the width box change a thickness: an entry chosen from the list is
// taken at once; a typed width when the user finishes typing (Enter, or
// leaving the box), as the nearest thickness a line style holds. A typed
// width out of that range is refused with a message naming the range, and
// the box shows `current` again. `take` gets the thickness.
void TakeWidthsFrom(QComboBox* box, const std::function<int()>& current,
                    const std::function<void(int thickness)>& take);
// The line style list: entries "a" to "f", each with a sample line of pen style 0 to 5.
QComboBox* MakeLineStyleList(QWidget* parent);
// The fill pattern list: the seven fill patterns, entry i for fill index i.
QComboBox* MakeFillPatternList(QWidget* parent);
