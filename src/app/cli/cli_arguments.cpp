/*
 * Turns a command's argument list into calls of each option's parse function plus one positional
 * file, and builds parse functions that store into a caller's variable. Each returned lambda holds
 * a reference to that variable, so the variable must outlive the option map that keeps the lambda.
 */
#include "app/cli/cli_arguments.h"

bool ParseArguments(const char* command, const QStringList& arguments,
                    const std::map<QString, CliOption>& options, QString& input, QTextStream& err) {
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        const auto option = options.find(argument);
        bool valid = true;
        if (option != options.end()) {
            if (option->second.takesValue) {
                // A value option given last has no value and is unusable; ++i takes the value, so
                // the loop does not read it again as an argument.
                valid = i + 1 < arguments.size() && option->second.parse(arguments[++i]);
            } else {
                valid = option->second.parse(QString());
            }
        } else if (input.isEmpty() && !argument.startsWith(QLatin1Char('-'))) {
            input = argument;
        } else {
            valid = false;
        }
        if (!valid) {
            err << "corvessa-cli " << command << ": unusable argument '" << argument << "'\n";
            return false;
        }
    }
    return true;
}

std::function<bool(const QString&)> IntIn(int& value, int lowest, int highest) {
    return [&value, lowest, highest](const QString& text) {
        bool ok = false;
        // The value is written even when it is out of range or not a number (then 0), and the call
        // still returns false.
        value = text.toInt(&ok);
        return ok && value >= lowest && value <= highest;
    };
}

std::function<bool(const QString&)> Text(QString& value) {
    return [&value](const QString& text) {
        value = text;
        return !text.isEmpty();
    };
}

std::function<bool(const QString&)> Set(bool& flag) {
    return [&flag](const QString&) {
        flag = true;
        return true;
    };
}
