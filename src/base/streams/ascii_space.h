#pragma once

// The white space of C's isspace in the C locale, independent of the user's locale.
inline bool IsAsciiSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}
