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

// The resource name of the registration colour space: a separation named
// All, whose tint appears on every plate, for marks and slug texts.
inline constexpr const char* kRegistrationSpace = "CsAll";

// The resource name of the graphics state that sets overprint for strokes
// and fills as given.
QByteArray OverprintStateName(bool stroke, bool fill);

class PdfContent {
public:
    // With `overprintBlack`, fills and strokes of 100 % black ink alone
    // overprint instead of knocking out what lies beneath.
    explicit PdfContent(bool overprintBlack = false) : overprintBlack_(overprintBlack) {}

    // "q" and "Q": the tracked state follows.
    void Save();
    void Restore();

    void SetFill(CmykColour inks);
    void SetStroke(CmykColour inks);
    // A fill of the uncoloured tiling pattern `name` in `inks`.
    void SetFillPattern(const QByteArray& name, CmykColour inks);
    // While on, fills and strokes are in the registration colour whatever
    // inks they ask for; "q" and "Q" keep and restore it.
    void SetRegistration(bool on);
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
        bool registration = false;
        bool fillRegistration = false;
        bool strokeRegistration = false;
        bool fillOverprint = false;
        bool strokeOverprint = false;
        double width = 1.0;
        int cap = 0;
        int join = 0;
        std::vector<double> dash;
        QByteArray font;
        double fontSize = 0.0;
        double charSpacing = 0.0;
    };

    void AppendColour(CmykColour inks);
    void SetOverprint(bool stroke, bool fill);
    bool Overprints(CmykColour inks) const;

    const bool overprintBlack_;
    QByteArray bytes_;
    State state_;
    std::vector<State> saved_;
};
