// Plays enhanced-metafile records through a QPainter, with the picture's
// frame mapped onto a target rectangle.
#pragma once

#include <QByteArray>
#include <QRectF>

class QPainter;

// Draws the metafile into `target` (device coordinates of the painter's
// current transform). Unknown records are skipped. False, with nothing
// promised about what was drawn, when the bytes are not a metafile or a
// record's size does not fit the data; the caller then draws its
// placeholder. The painter's state is restored afterwards.
// `supersampling`: the painter's device holds that many pixels for each
// pixel shown (a picture drawn large and then reduced); hairlines are one
// shown pixel wide.
bool PlayEnhancedMetafile(QPainter& painter, const QByteArray& bytes, const QRectF& target,
                          int supersampling = 1);
