/*
 * Turns numeric cell values into the text a spreadsheet shows for them under a format code.
 * NumberCellText splits the code with Sections and picks one section by the value's sign, Tokens
 * breaks that section into literals, date letters, AM/PM markers and number characters, and any
 * date token sends the value to DateText, otherwise to NumberText; an empty, General or "@"
 * section goes to GeneralText. BuiltInNumberFormat supplies the code for a format id given instead
 * of a code.
 */
#include "carddata/batch/sheet_number_format.h"

#include <QDate>
#include <QLocale>
#include <QRegularExpression>
#include <QStringList>

#include <array>
#include <cmath>
#include <vector>

namespace {

struct FormatToken {
    enum class Kind { Literal, Date, AmPm, Number };
    Kind kind = Kind::Literal;
    QString text; // the literal, the date letters (lower case) or the number character
};

bool IsDateLetter(QChar c) {
    const QChar lower = c.toLower();
    return lower == u'y' || lower == u'm' || lower == u'd' || lower == u'h' || lower == u's' ||
           lower == u'e';
}

bool IsNumberCharacter(QChar c) {
    return c == u'0' || c == u'#' || c == u'?' || c == u'.' || c == u',' || c == u'%';
}

// The tokens of one section: quoted text, escaped characters and other
// literals as Literal; bracketed parts (colours, locales) and the padding and
// fill directives dropped.
std::vector<FormatToken> Tokens(const QString& section) {
    std::vector<FormatToken> tokens;
    // Adjacent literal pieces merge into one token, so NumberText sees the text before and after
    // the number as single runs.
    auto literal = [&tokens](const QString& text) {
        if (!tokens.empty() && tokens.back().kind == FormatToken::Kind::Literal) {
            tokens.back().text += text;
        } else {
            tokens.push_back({FormatToken::Kind::Literal, text});
        }
    };
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        // Quoted text is literal without its quotes; an unclosed quote takes the rest of the
        // section, so 0" kg" gives Number "0" then Literal " kg".
        if (c == u'"') {
            const qsizetype end = section.indexOf(u'"', i + 1);
            const qsizetype stop = end < 0 ? section.size() : end;
            literal(section.mid(i + 1, stop - i - 1));
            i = stop;
        } else if (c == u'\\') {
            if (i + 1 < section.size()) {
                literal(QString(section[++i]));
            }
        } else if (c == u'_' || c == u'*') {
            ++i;
        } else if (c == u'[') {
            const qsizetype end = section.indexOf(u']', i + 1);
            i = end < 0 ? section.size() : end;
        } else if (section.mid(i, 5).compare(QLatin1String("AM/PM"), Qt::CaseInsensitive) == 0) {
            tokens.push_back({FormatToken::Kind::AmPm, QStringLiteral("AM/PM")});
            i += 4;
        } else if (section.mid(i, 3).compare(QLatin1String("A/P"), Qt::CaseInsensitive) == 0) {
            tokens.push_back({FormatToken::Kind::AmPm, QStringLiteral("A/P")});
            i += 2;
        } else if (c.toUpper() == u'E' && i + 1 < section.size() &&
                   (section[i + 1] == u'+' || section[i + 1] == u'-')) {
            tokens.push_back({FormatToken::Kind::Number, QString(c)});
            ++i;
        } else if (IsDateLetter(c)) {
            qsizetype end = i;
            while (end < section.size() && section[end].toLower() == c.toLower()) {
                ++end;
            }
            const QString letters = section.mid(i, end - i).toLower();
            // "e" is the era year of some locales; read as the year.
            tokens.push_back(
                {FormatToken::Kind::Date, c.toLower() == u'e' ? QStringLiteral("yyyy") : letters});
            // end - 1 because the loop's own increment moves past the run.
            i = end - 1;
        } else if (IsNumberCharacter(c)) {
            tokens.push_back({FormatToken::Kind::Number, QString(c)});
        } else {
            literal(QString(c));
        }
    }
    return tokens;
}

bool HasDateParts(const std::vector<FormatToken>& tokens) {
    for (const FormatToken& token : tokens) {
        if (token.kind == FormatToken::Kind::Date) {
            return true;
        }
    }
    return false;
}

// The sections of a code split at ';' outside quotes and brackets.
QStringList Sections(const QString& code) {
    // There is at least one section, so sections[0] is valid even for an empty code; quotes,
    // brackets and escapes stay in the section text for Tokens to read.
    QStringList sections{QString()};
    bool quoted = false;
    bool bracketed = false;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i];
        if (c == u'"') {
            quoted = !quoted;
        } else if (!quoted && c == u'[') {
            bracketed = true;
        } else if (!quoted && c == u']') {
            bracketed = false;
        } else if (!quoted && !bracketed && c == u'\\' && i + 1 < code.size()) {
            sections.back() += c;
            sections.back() += code[++i];
            continue;
        } else if (!quoted && !bracketed && c == u';') {
            sections.append(QString());
            continue;
        }
        sections.back() += c;
    }
    return sections;
}

QString GeneralText(double value) {
    // What a spreadsheet keeps of a typed number: 15 significant digits.
    const double shown = QString::number(value, 'g', 15).toDouble();
    if (shown == 0) {
        return QStringLiteral("0");
    }
    if (std::fabs(shown) < 1e15 && shown == std::trunc(shown)) {
        return QString::number(static_cast<long long>(shown));
    }
    return QString::number(shown, 'f', QLocale::FloatingPointShortest);
}

const std::array<const char*, 12> kMonthNames = {"January",   "February", "March",    "April",
                                                 "May",       "June",     "July",     "August",
                                                 "September", "October",  "November", "December"};
const std::array<const char*, 7> kDayNames = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                              "Friday", "Saturday", "Sunday"};

QString TwoDigits(int value) {
    // Pads to two digits with a leading zero: 7 gives "07".
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

QString DateText(double value, const std::vector<FormatToken>& tokens, bool date1904) {
    double days = std::floor(value);
    // The fraction of the serial is the time of day, rounded to the second; a time that rounds up
    // to 86400 seconds rolls over to midnight of the next day.
    long long seconds = std::llround((value - days) * 86400.0);
    if (seconds >= 86400) {
        days += 1;
        seconds -= 86400;
    }
    // Serials before 1 March 1900 count a 29 February 1900 that never was
    // only from day 60 on.
    QDate base = date1904 ? QDate(1904, 1, 1) : QDate(1899, 12, 30);
    if (!date1904 && days < 61) {
        base = QDate(1899, 12, 31);
    }
    const QDate date = base.addDays(static_cast<qint64>(days));
    // For example 0.75 gives 64800 seconds, which is hour 18, minute 0, second 0.
    const int hour = static_cast<int>(seconds / 3600);
    const int minute = static_cast<int>(seconds / 60 % 60);
    const int second = static_cast<int>(seconds % 60);
    // One AM/PM marker anywhere in the section switches every hour field to twelve-hour form.
    bool twelveHours = false;
    for (const FormatToken& token : tokens) {
        twelveHours = twelveHours || token.kind == FormatToken::Kind::AmPm;
    }
    QString text;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const FormatToken& token = tokens[i];
        switch (token.kind) {
        case FormatToken::Kind::Literal:
        case FormatToken::Kind::Number:
            text += token.text;
            break;
        case FormatToken::Kind::AmPm: {
            const bool afternoon = hour >= 12;
            text += token.text == QLatin1String("A/P") ? (afternoon ? "P" : "A")
                                                       : (afternoon ? "PM" : "AM");
            break;
        }
        case FormatToken::Kind::Date: {
            const QChar letter = token.text[0];
            const qsizetype count = token.text.size();
            if (letter == u'y') {
                // One or two y letters give the year modulo 100 with two digits; three or more
                // give the full year.
                text += count <= 2 ? TwoDigits(date.year() % 100) : QString::number(date.year());
            } else if (letter == u'd') {
                // QDate numbers Monday as 1, matching the first entry of kDayNames.
                const char* day = kDayNames[static_cast<std::size_t>(date.dayOfWeek() - 1)];
                text += count == 1   ? QString::number(date.day())
                        : count == 2 ? TwoDigits(date.day())
                        : count == 3 ? QString::fromLatin1(day).left(3)
                                     : QString::fromLatin1(day);
            } else if (letter == u'h') {
                // Maps 0 to 12, 13 to 1 and 12 to 12.
                const int shownHour = twelveHours ? (hour + 11) % 12 + 1 : hour;
                text += count == 1 ? QString::number(shownHour) : TwoDigits(shownHour);
            } else if (letter == u's') {
                text += count == 1 ? QString::number(second) : TwoDigits(second);
            } else {
                // "m" is minutes right after hours or right before seconds.
                bool minutes = false;
                // Only the nearest date token on each side decides, literals and AM/PM between are
                // skipped: "h:mm" and "mm:ss" give minutes, "yyyy/m/d" gives the month. Three or
                // more m letters always give the month.
                for (std::size_t before = i; before-- > 0;) {
                    if (tokens[before].kind == FormatToken::Kind::Date) {
                        minutes = tokens[before].text[0] == u'h';
                        break;
                    }
                }
                for (std::size_t after = i + 1; !minutes && after < tokens.size(); ++after) {
                    if (tokens[after].kind == FormatToken::Kind::Date) {
                        minutes = tokens[after].text[0] == u's';
                        break;
                    }
                }
                if (minutes && count <= 2) {
                    text += count == 1 ? QString::number(minute) : TwoDigits(minute);
                    break;
                }
                const char* month = kMonthNames[static_cast<std::size_t>(date.month() - 1)];
                // One letter gives the month number, two pad it, three give the short name, four
                // the full name and five or more its first letter.
                text += count == 1   ? QString::number(date.month())
                        : count == 2 ? TwoDigits(date.month())
                        : count == 3 ? QString::fromLatin1(month).left(3)
                        : count == 4 ? QString::fromLatin1(month)
                                     : QString::fromLatin1(month).left(1);
            }
            break;
        }
        }
    }
    return text;
}

QString GroupThousands(const QString& digits) {
    QString grouped;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        // A comma goes before each group of three counted from the right: "1234567" gives
        // "1,234,567".
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            grouped += u',';
        }
        grouped += digits[i];
    }
    return grouped;
}

QString NumberText(double value, const std::vector<FormatToken>& tokens) {
    QString prefix;
    QString suffix;
    bool numberSeen = false;
    int leastIntegerDigits = 0;
    int decimals = 0;
    int requiredDecimals = 0;
    bool afterPoint = false;
    bool thousands = false;
    bool scientific = false;
    // Tokens before the first digit character go to prefix and those after to suffix; each "%"
    // multiplies the value by 100 and is also kept as text.
    for (const FormatToken& token : tokens) {
        if (token.kind != FormatToken::Kind::Number) {
            (numberSeen ? suffix : prefix) += token.text;
            continue;
        }
        const QChar c = token.text[0];
        if (c == u'%') {
            value *= 100;
            (numberSeen ? suffix : prefix) += c;
            continue;
        }
        if (c.toUpper() == u'E') {
            scientific = true;
            continue;
        }
        numberSeen = true;
        if (c == u'.') {
            afterPoint = true;
        } else if (c == u',') {
            // Only a comma before the decimal point turns on grouping; commas after it are
            // ignored.
            thousands = thousands || !afterPoint;
        } else if (afterPoint && !scientific) {
            ++decimals;
            // requiredDecimals is the position of the last "0" after the point; "#" and "?" places
            // there may be cut when zero: "0.0#" shows 1.5 as "1.5" and 1.25 as "1.25".
            requiredDecimals = c == u'0' ? decimals : requiredDecimals;
        } else if (!afterPoint && c == u'0') {
            ++leastIntegerDigits;
        }
    }
    // A section without digit characters is its literal text alone, such as a quoted "-" in a zero
    // section.
    if (!numberSeen) {
        return prefix + suffix;
    }
    if (scientific) {
        // The decimals counted before E fix the mantissa: 12345 under "0.00E+00" gives "1.23E+04";
        // the exponent digits are as Qt writes them.
        return prefix + QString::number(value, 'E', decimals) + suffix;
    }
    // Halves round away from zero, as spreadsheets show them.
    const double scale = std::pow(10.0, decimals);
    const QString fixed =
        QString::number(std::round(std::fabs(value) * scale) / scale, 'f', decimals);
    const qsizetype point = fixed.indexOf(u'.');
    QString integer = point < 0 ? fixed : fixed.left(point);
    QString fraction = point < 0 ? QString() : fixed.mid(point + 1);
    while (fraction.size() > requiredDecimals && fraction.endsWith(u'0')) {
        fraction.chop(1);
    }
    // A lone zero integer part is dropped when the code asks for no integer digits: "#.00" shows
    // 0.5 as ".50".
    if (integer == QLatin1String("0") && leastIntegerDigits == 0) {
        integer.clear();
    }
    // Each "0" before the point sets a minimum width: "000" shows 7 as "007".
    while (integer.size() < leastIntegerDigits) {
        integer.prepend(u'0');
    }
    if (thousands) {
        integer = GroupThousands(integer);
    }
    // The minus sign appears only when the rounded digits are not all zero, so -0.004 under "0.00"
    // reads "0.00". Values from a negative section arrive positive and get no sign here.
    const bool negative = value < 0 && fixed.contains(QRegularExpression(QStringLiteral("[1-9]")));
    return prefix + (negative ? QStringLiteral("-") : QString()) + integer +
           (decimals > 0 ? QStringLiteral(".") + fraction : QString()) + suffix;
}

} // namespace

QString BuiltInNumberFormat(int id) {
    // Ids not listed, 0 among them, give an empty code, which NumberCellText treats as General.
    switch (id) {
    case 1:
        return QStringLiteral("0");
    case 2:
        return QStringLiteral("0.00");
    case 3:
        return QStringLiteral("#,##0");
    case 4:
        return QStringLiteral("#,##0.00");
    case 9:
        return QStringLiteral("0%");
    case 10:
        return QStringLiteral("0.00%");
    case 11:
        return QStringLiteral("0.00E+00");
    case 14:
        return QStringLiteral("yyyy/m/d");
    case 15:
        return QStringLiteral("d-mmm-yy");
    case 16:
        return QStringLiteral("d-mmm");
    case 17:
        return QStringLiteral("mmm-yy");
    case 18:
        return QStringLiteral("h:mm AM/PM");
    case 19:
        return QStringLiteral("h:mm:ss AM/PM");
    case 20:
        return QStringLiteral("h:mm");
    case 21:
        return QStringLiteral("h:mm:ss");
    case 22:
        return QStringLiteral("yyyy/m/d h:mm");
    case 27:
    case 28:
    case 29:
    case 30:
    case 31:
    case 34:
    case 35:
    case 36:
    case 50:
    case 51:
    case 52:
    case 53:
    case 54:
    case 57:
    case 58:
        return QStringLiteral("yyyy\"年\"m\"月\"d\"日\"");
    case 32:
    case 33:
    case 55:
    case 56:
        return QStringLiteral("h\"时\"mm\"分\"");
    case 37:
        return QStringLiteral("#,##0 ;(#,##0)");
    case 38:
        return QStringLiteral("#,##0 ;(#,##0)");
    case 39:
        return QStringLiteral("#,##0.00;(#,##0.00)");
    case 40:
        return QStringLiteral("#,##0.00;(#,##0.00)");
    case 45:
        return QStringLiteral("mm:ss");
    case 46:
        return QStringLiteral("[h]:mm:ss");
    case 47:
        return QStringLiteral("mm:ss.0");
    case 48:
        return QStringLiteral("##0.0E+0");
    default:
        return {};
    }
}

QString NumberCellText(double value, const QString& formatCode, bool date1904) {
    if (!std::isfinite(value)) {
        // Infinities and NaN bypass the format and take Qt's own text for them.
        return QString::number(value);
    }
    const QStringList sections = Sections(formatCode);
    QString section = sections[0];
    double shown = value;
    // A negative value with two or more sections uses the second, which carries its own sign as
    // literal text: -2 under "0.00;[Red]-0.00" gives "-2.00". A zero uses the third section only
    // when there are three.
    if (value < 0 && sections.size() >= 2) {
        // The negative section writes its own sign, if any.
        section = sections[1];
        shown = -value;
    } else if (value == 0 && sections.size() >= 3) {
        section = sections[2];
    }
    const QString trimmed = section.trimmed();
    if (trimmed.isEmpty() || trimmed.compare(QLatin1String("General"), Qt::CaseInsensitive) == 0 ||
        trimmed == QLatin1String("@")) {
        // General keeps the original value, so a negative number still shows its sign here even
        // when the second section was chosen.
        return GeneralText(value);
    }
    const std::vector<FormatToken> tokens = Tokens(section);
    if (HasDateParts(tokens)) {
        // Dates read the original value, not the sign-flipped one.
        return DateText(value, tokens, date1904);
    }
    return NumberText(shown, tokens);
}
