// Reading the arguments of corvessa-cli's commands: a positional file and
// options, each a flag or an option with a value.
#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>

#include <functional>
#include <map>

// One option: a flag, or a value read by parse (false when unusable).
struct CliOption {
    bool takesValue = false;
    std::function<bool(const QString&)> parse;
};

// The positional FILE and the options; false, with the reason on err, when
// an argument is unknown or unusable.
bool ParseArguments(const char* command, const QStringList& arguments,
                    const std::map<QString, CliOption>& options, QString& input, QTextStream& err);

std::function<bool(const QString&)> IntIn(int& value, int lowest, int highest);
std::function<bool(const QString&)> Text(QString& value);
std::function<bool(const QString&)> Set(bool& flag);
