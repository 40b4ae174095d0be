// The operators of one PDF page as they are written, with the graphics
// state they set, so that a colour, width or dash already in force is not
// written again.
#pragma once

#include "base/colour/cmyk_colour.h"

#include <QByteArray>

#include <optional>
#include <vector>

class QPainterPath;
class QTransform;

class PdfContent {
public:
    // "q" and "Q": the tracked state follows.
    void Save();
    void Restore();

    void SetFill(CmykColour inks);
    void SetStroke(CmykColour inks);
    // A fill of the uncoloured tiling pattern `name` in `inks`.
    void SetFillPattern(const QByteArray& name, CmykColour inks);
    void SetLineWidth(double width);
    // Caps and joins in PDF's numbering.
    void SetLineCap(int cap);
    void SetLineJoin(int join);
    // Dash and gap lengths; empty for solid.
    void SetDash(const std::vector<double>& lengths);
    // Inside a text object: the font resource and size, and the extra
    // advance of every glyph.
    void SetFont(const QByteArray& name, double size);
    void SetCharSpacing(double spacing);

    // The path's figures as m, l, c and h operators.
    void AppendPath(const QPainterPath& path);
    void AppendRect(double x, double y, double width, double height);
    void AppendMatrix(const QTransform& matrix);
    void AppendNumber(double value);
    // An operator or literal text, followed by a line end.
    void AppendOperator(const char* text);
    void AppendRaw(const QByteArray& bytes);

    const QByteArray& Bytes() const { return bytes_; }

private:
    struct State {
        std::optional<CmykColour> fill;
        std::optional<CmykColour> stroke;
        QByteArray fillPattern;
        double width = 1.0;
        int cap = 0;
        int join = 0;
        std::vector<double> dash;
        QByteArray font;
        double fontSize = 0.0;
        double charSpacing = 0.0;
    };

    void AppendColour(CmykColour inks);

    QByteArray bytes_;
    State state_;
    std::vector<State> saved_;
};
