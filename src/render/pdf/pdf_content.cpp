/*
 * Writes a PDF content stream into bytes_, keeping in state_ the colours, overprint, line style,
 * dash and font last written, so that each setter writes its operator only when the value changes.
 * Save and Restore push and pop that record along with q and Q, so it keeps pace with the graphics
 * state a reader restores.
 */
#include "render/pdf/pdf_content.h"

#include <QPainterPath>
#include <QTransform>

#include <charconv>
#include <cmath>

namespace {

// Inks as fractions of 255 with at most four decimals, so that 255 is
// written "1" and 0 "0".
constexpr double kInkScale = 255.0;

// Full black for the overprint test: no cyan, magenta or yellow, and black at 255.
constexpr CmykColour kFullBlack = MakeCmyk(0, 0, 0, 255);

} // namespace

QByteArray OverprintStateName(bool stroke, bool fill) {
    return QByteArrayLiteral("OP") + (stroke ? '1' : '0') + (fill ? '1' : '0');
}

bool PdfContent::Overprints(CmykColour inks) const {
    // Only exact full black overprints, and only when overprintBlack_ is set; black at 254, or any
    // other ink added, does not.
    return overprintBlack_ && inks == kFullBlack;
}

void PdfContent::SetOverprint(bool stroke, bool fill) {
    if (state_.strokeOverprint == stroke && state_.fillOverprint == fill) {
        return;
    }
    bytes_.append('/').append(OverprintStateName(stroke, fill)).append(" gs\n");
    state_.strokeOverprint = stroke;
    state_.fillOverprint = fill;
}

void PdfContent::SetRegistration(bool on) {
    state_.registration = on;
}

void PdfContent::Save() {
    saved_.push_back(state_);
    AppendOperator("q");
}

void PdfContent::Restore() {
    // An unmatched Restore writes no Q, so q and Q stay balanced in the stream.
    if (saved_.empty()) {
        return;
    }
    state_ = saved_.back();
    saved_.pop_back();
    AppendOperator("Q");
}

void PdfContent::AppendNumber(double value) {
    // Two decimals place a device pixel within a hundredth; trailing zeros
    // and the point go. Written from whole hundredths, which pages write by
    // the hundred thousand, while they are exact in a double.
    constexpr double kExactHundredths = 1e15;
    // Rounded to whole hundredths first: 12.346 becomes 1235 and is written "12.35", 3.10 is
    // written "3.1", and -0.004 rounds to zero and is written "0" with no sign.
    const double hundredths = std::round(value * 100.0);
    char text[32];
    char* end = text;
    if (std::abs(hundredths) < kExactHundredths) {
        auto whole = static_cast<long long>(hundredths);
        if (whole < 0) {
            *end++ = '-';
            whole = -whole;
        }
        end = std::to_chars(end, text + sizeof text, whole / 100).ptr;
        const int fraction = static_cast<int>(whole % 100);
        // A fraction under ten keeps its leading zero: 5 hundredths are written ".05", 50
        // hundredths ".5".
        if (fraction != 0) {
            *end++ = '.';
            *end++ = static_cast<char>('0' + fraction / 10);
            if (fraction % 10 != 0) {
                *end++ = static_cast<char>('0' + fraction % 10);
            }
        }
    } else {
        // From 1e15 hundredths on, the fixed formatter writes two decimals, and trailing zeros and
        // a bare point are trimmed the same way.
        end = std::to_chars(text, text + sizeof text, hundredths / 100.0, std::chars_format::fixed,
                            2)
                  .ptr;
        while (end > text && end[-1] == '0') {
            --end;
        }
        if (end > text && end[-1] == '.') {
            --end;
        }
    }
    bytes_.append(text, end - text);
    bytes_.append(' ');
}

void PdfContent::AppendColour(CmykColour inks) {
    for (const int ink : {CyanOf(inks), MagentaOf(inks), YellowOf(inks), BlackOf(inks)}) {
        // Each ink becomes a fraction of 255 rounded to four decimals: 128 gives 0.502, written in
        // its shortest form, so 255 is "1".
        const double fraction = std::round(ink / kInkScale * 10000.0) / 10000.0;
        char text[16];
        const auto result = std::to_chars(text, text + sizeof text, fraction);
        bytes_.append(text, result.ptr - text);
        bytes_.append(' ');
    }
}

void PdfContent::SetFill(CmykColour inks) {
    // In registration mode the inks are ignored: the fill switches once to the registration colour
    // space at value 1 and stays there while the mode is on.
    if (state_.registration) {
        if (!state_.fillRegistration) {
            SetOverprint(state_.strokeOverprint, false);
            bytes_.append('/').append(kRegistrationSpace).append(" cs 1 scn\n");
            state_.fillRegistration = true;
            // The cached fill is forgotten so that the first plain SetFill afterwards differs from
            // it and writes "k" again, which also leaves the registration space.
            state_.fill.reset();
            state_.fillPattern.clear();
        }
        return;
    }
    SetOverprint(state_.strokeOverprint, Overprints(inks));
    // A pattern fill with the same inks still needs "k", because the fill colour space is then the
    // pattern space.
    if (state_.fill == inks && state_.fillPattern.isEmpty()) {
        return;
    }
    AppendColour(inks);
    AppendOperator("k");
    state_.fill = inks;
    state_.fillPattern.clear();
    state_.fillRegistration = false;
}

void PdfContent::SetStroke(CmykColour inks) {
    if (state_.registration) {
        if (!state_.strokeRegistration) {
            SetOverprint(false, state_.fillOverprint);
            bytes_.append('/').append(kRegistrationSpace).append(" CS 1 SCN\n");
            state_.strokeRegistration = true;
            state_.stroke.reset();
        }
        return;
    }
    SetOverprint(Overprints(inks), state_.fillOverprint);
    if (state_.stroke == inks) {
        return;
    }
    AppendColour(inks);
    AppendOperator("K");
    state_.stroke = inks;
    state_.strokeRegistration = false;
}

void PdfContent::SetFillPattern(const QByteArray& name, CmykColour inks) {
    if (state_.fill == inks && state_.fillPattern == name) {
        return;
    }
    // Pattern fills never overprint; the pattern's inks are written between the pattern space and
    // its name, as "/CsPattern cs" then "0 0 0 1 /P1 scn".
    SetOverprint(state_.strokeOverprint, false);
    AppendOperator("/CsPattern cs");
    AppendColour(inks);
    bytes_.append('/').append(name).append(" scn\n");
    state_.fill = inks;
    state_.fillPattern = name;
    state_.fillRegistration = false;
}

void PdfContent::SetLineWidth(double width) {
    if (state_.width == width) {
        return;
    }
    AppendNumber(width);
    AppendOperator("w");
    state_.width = width;
}

void PdfContent::SetLineCap(int cap) {
    if (state_.cap == cap) {
        return;
    }
    AppendNumber(cap);
    AppendOperator("J");
    state_.cap = cap;
}

void PdfContent::SetLineJoin(int join) {
    if (state_.join == join) {
        return;
    }
    AppendNumber(join);
    AppendOperator("j");
    state_.join = join;
}

void PdfContent::SetDash(const std::vector<double>& lengths) {
    if (state_.dash == lengths) {
        return;
    }
    bytes_.append('[');
    for (const double length : lengths) {
        AppendNumber(length);
    }
    // The dash phase is always 0; an empty list writes "[] 0 d", a solid line.
    bytes_.append("] 0 d\n");
    state_.dash = lengths;
}

void PdfContent::SetFont(const QByteArray& name, double size) {
    if (state_.font == name && state_.fontSize == size) {
        return;
    }
    bytes_.append('/').append(name).append(' ');
    AppendNumber(size);
    AppendOperator("Tf");
    state_.font = name;
    state_.fontSize = size;
}

void PdfContent::SetCharSpacing(double spacing) {
    if (state_.charSpacing == spacing) {
        return;
    }
    AppendNumber(spacing);
    AppendOperator("Tc");
    state_.charSpacing = spacing;
}

// Elements are written in path order; start holds the last move point so that a figure ending
// there can be closed.
void PdfContent::AppendPath(const QPainterPath& path) {
    QPointF start;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element element = path.elementAt(i);
        switch (element.type) {
        case QPainterPath::MoveToElement:
            start = element;
            AppendNumber(element.x);
            AppendNumber(element.y);
            bytes_.append("m\n");
            break;
        case QPainterPath::LineToElement: {
            const bool ends = i + 1 == path.elementCount() ||
                              path.elementAt(i + 1).type == QPainterPath::MoveToElement;
            // The check i > 1 keeps a path's first line, at index 1, written as a line even when
            // it goes straight back to its start.
            if (ends && QPointF(element) == start && i > 1) {
                // A figure that comes back to its start is closed, so that
                // its outline joins there.
                bytes_.append("h\n");
                break;
            }
            AppendNumber(element.x);
            AppendNumber(element.y);
            bytes_.append("l\n");
            break;
        }
        case QPainterPath::CurveToElement:
            // A curve spans three elements, its two control points and then its end, the last two
            // being data elements; they are written together and skipped, and a curve cut short
            // writes nothing.
            if (i + 2 < path.elementCount()) {
                for (int k = 0; k < 3; ++k) {
                    AppendNumber(path.elementAt(i + k).x);
                    AppendNumber(path.elementAt(i + k).y);
                }
                bytes_.append("c\n");
                i += 2;
            }
            break;
        case QPainterPath::CurveToDataElement:
            break;
        }
    }
}

void PdfContent::AppendRect(double x, double y, double width, double height) {
    AppendNumber(x);
    AppendNumber(y);
    AppendNumber(width);
    AppendNumber(height);
    bytes_.append("re\n");
}

void PdfContent::AppendMatrix(const QTransform& matrix) {
    for (const double value :
         {matrix.m11(), matrix.m12(), matrix.m21(), matrix.m22(), matrix.dx(), matrix.dy()}) {
        // Matrix parts below one need more than two decimals.
        char text[32];
        const double rounded = std::round(value * 100000.0) / 100000.0;
        // Rounded to five decimals, and a negative zero is written as 0 rather than "-0".
        const auto result = std::to_chars(text, text + sizeof text, rounded == 0.0 ? 0.0 : rounded);
        bytes_.append(text, result.ptr - text);
        bytes_.append(' ');
    }
}

void PdfContent::AppendOperator(const char* text) {
    bytes_.append(text);
    bytes_.append('\n');
}

void PdfContent::AppendRaw(const QByteArray& bytes) {
    // Appended with no separator, so the caller supplies its own spacing and line end.
    bytes_.append(bytes);
}
