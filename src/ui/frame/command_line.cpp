#include "ui/frame/command_line.h"

StartOptions ParseStartOptions(const QStringList& arguments, QString* error) {
    StartOptions options;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QStringLiteral("--screenshot") || argument == QStringLiteral("/p") ||
            argument == QStringLiteral("-p")) {
            if (i + 1 >= arguments.size()) {
                *error = QStringLiteral("%1 needs a file name").arg(argument);
                return options;
            }
            (argument == QStringLiteral("--screenshot") ? options.screenshotPath
                                                        : options.printPath) = arguments[++i];
        } else if (argument.startsWith(QStringLiteral("--"))) {
            *error = QStringLiteral("unknown option %1").arg(argument);
            return options;
        } else {
            options.files.append(argument);
        }
    }
    return options;
}
