/*
 * Turns the program's arguments into start options, skipping the first. "--screenshot", "/p" and
 * "-p" each take the next argument as their file, any other word starting with "--" is an error,
 * and everything else is a design file. Parsing stops at the first error and returns what was
 * gathered so far.
 */
#include "ui/frame/command_line.h"

#include "base/services/user_messages.h"

StartOptions ParseStartOptions(const QStringList& arguments, QString* error) {
    StartOptions options;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QStringLiteral("--screenshot") || argument == QStringLiteral("/p") ||
            argument == QStringLiteral("-p")) {
            // A trailing option such as [prog, /p] sets error and leaves printPath empty.
            if (i + 1 >= arguments.size()) {
                *error = StartOptionWithoutFileMessage(argument);
                return options;
            }
            (argument == QStringLiteral("--screenshot") ? options.screenshotPath
                                                        : options.printPath) = arguments[++i];
        } else if (argument.startsWith(QStringLiteral("--"))) {
            *error = UnknownStartOptionMessage(argument);
            return options;
        } else {
            options.files.append(argument);
        }
    }
    return options;
}
