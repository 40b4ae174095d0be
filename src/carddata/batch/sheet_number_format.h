#pragma once

#include <QString>

// Numbers of .xlsx cells as the spreadsheet shows them, by the cell's number
// format code.

// The format code of a built-in number format id, as a Chinese spreadsheet
// program shows it; empty for General and for ids it does not know.
QString BuiltInNumberFormat(int id);

// The text of value under formatCode (its first section for positive values
// and, when the code has them, the second for negative values and the third
// for zero). General and "@" give the number with up to 15 significant
// digits, without a trailing ".0" and without an exponent, so a telephone
// number stored as a number reads as written. A code with year, month, day,
// hour or second parts reads value as a date serial (days since 1899-12-30,
// or since 1904-01-01 with date1904) and writes the date in that pattern.
// Other codes give the number with the code's decimals, thousands
// separators, per cent and the literal text around the number.
QString NumberCellText(double value, const QString& formatCode, bool date1904);
