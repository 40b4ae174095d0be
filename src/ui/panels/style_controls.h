// The lists shared by the line and shape panels.
#pragma once

#include <QString>

class QComboBox;
class QWidget;

// The line width box: widths in points, "0.216" to "24"; typing is allowed.
QComboBox* MakeWidthBox(QWidget* parent);
// The text of the box's entry that is selected or that the typed text
// names exactly; empty when none is.
QString SelectedWidthText(const QComboBox* box);
// The line style list: entries "a" to "f", each with a sample line of pen style 0 to 5.
QComboBox* MakeLineStyleList(QWidget* parent);
// The fill pattern list: the seven fill patterns, entry i for fill index i.
QComboBox* MakeFillPatternList(QWidget* parent);
