/*
 * Reads the number at the start of a text by scanning its prefix by hand, so trailing text never
 * makes the read fail. LeadingReal and BeginsWithNumber share the real-number scan, and
 * LeadingReal converts only the matched span. LeadingInteger accumulates the digits itself and
 * saturates.
 */
#include "base/services/leading_number.h"

#include <algorithm>
#include <limits>

namespace {

bool IsDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The length of the leading real number after `start`, 0 when there is none.
qsizetype RealPrefixEnd(const QString& text, qsizetype start) {
    // Returns the index just past the number, or start when there is none.
    qsizetype i = start;
    const qsizetype n = text.size();
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
        ++i;
    }
    qsizetype digits = 0;
    while (i < n && IsDigit(text[i])) {
        ++i, ++digits;
    }
    if (i < n && text[i] == QLatin1Char('.')) {
        ++i;
        while (i < n && IsDigit(text[i])) {
            ++i, ++digits;
        }
    }
    // Digits on either side of the point count, so '.5' and '5.' are numbers but '.' and '-' alone
    // are not.
    if (digits == 0) {
        return start;
    }
    if (i < n && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E'))) {
        qsizetype e = i + 1;
        if (e < n && (text[e] == QLatin1Char('+') || text[e] == QLatin1Char('-'))) {
            ++e;
        }
        // The exponent is taken only when a digit follows it: '3e+x' reads as 3.
        if (e < n && IsDigit(text[e])) {
            while (e < n && IsDigit(text[e])) {
                ++e;
            }
            i = e;
        }
    }
    return i;
}

qsizetype SkipBlanks(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace()) {
        ++i;
    }
    return i;
}

} // namespace

double LeadingReal(const QString& text) {
    const qsizetype start = SkipBlanks(text);
    const qsizetype end = RealPrefixEnd(text, start);
    if (end == start) {
        return 0.0;
    }
    bool ok = false;
    const double value = QStringView(text).mid(start, end - start).toDouble(&ok);
    return ok ? value : 0.0;
}

int LeadingInteger(const QString& text) {
    qsizetype i = SkipBlanks(text);
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    long long value = 0;
    // A limit of INT_MAX + 1 lets a negative text reach INT_MIN exactly, and capping at each step
    // keeps the long long from overflowing: '-99999999999' gives -2147483648.
    constexpr long long kLimit = static_cast<long long>(std::numeric_limits<int>::max()) + 1;
    while (i < text.size() && IsDigit(text[i])) {
        value = std::min(kLimit, value * 10 + (text[i].unicode() - u'0'));
        ++i;
    }
    if (negative) {
        return static_cast<int>(-value);
    }
    return static_cast<int>(std::min(value, kLimit - 1));
}

bool BeginsWithNumber(const QString& text) {
    const qsizetype start = SkipBlanks(text);
    return RealPrefixEnd(text, start) != start;
}
