/*
 * Rewrites a pipe-separated filter into the dialog form, one pair at a time.
 */
#include "base/services/file_filter.h"

#include <QStringList>

QString DialogFilter(const QString& pipeFilter) {
    const QStringList parts = pipeFilter.split(QLatin1Char('|'));
    QStringList entries;
    // Only complete name and pattern pairs count; the empty part after a final '|' is dropped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString name = parts[i];
        if (name.isEmpty()) {
            break;
        }
        const qsizetype open = name.indexOf(QLatin1Char('('));
        // Example: 'Designs (*.a)' with '*.a;*.b' becomes 'Designs (*.a *.b)'; a name that starts
        // with '(' stays whole.
        if (open > 0 && name.endsWith(QLatin1Char(')'))) {
            name.truncate(open);
        }
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        entries.append(name.trimmed() + QStringLiteral(" (") + patterns + QLatin1Char(')'));
    }
    return entries.join(QStringLiteral(";;"));
}
