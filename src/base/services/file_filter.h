#pragma once

#include <QString>

// A file dialog filter written as "name|patterns|name|patterns|...|", the
// patterns separated by ';', turned into the form of the dialogs: "name
// (patterns)" entries separated by ";;". A name that already ends in its
// patterns in parentheses keeps only the name before them.
QString DialogFilter(const QString& pipeFilter);
