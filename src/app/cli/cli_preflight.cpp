/*
 * Runs the preflight check on a design and reports its findings. It serves the preflight command
 * itself, and also warns ahead of commands that write print output. The limits are read from the
 * settings registry on each call. Findings print as tab-separated lines, or with --json as an
 * array of objects with boxes in millimetres. The --strict flag is a file-level variable that
 * AddPreflightOptions binds and WarnPreflightFindings reads, so arguments must be parsed before
 * the warning runs.
 */
#include "app/cli/cli_preflight.h"

#include "app/cli/cli_design.h"
#include "base/services/registry.h"
#include "base/services/user_messages.h"
#include "carddata/preflight/preflight.h"
#include "model/document/multi_card_document.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace {

// Design units to millimetres: 150 units give 30 mm.
constexpr double kMmPerUnit = 0.2;

// Set by --strict during argument parsing and read by WarnPreflightFindings. Nothing here resets
// it, so once set it stays set for the process.
bool strictPreflight = false;

// card, object, id, severity and message, separated by tabs.
QString FindingLine(const PreflightFinding& finding) {
    // The line starts with a fixed label and the card number. Findings count cards from zero,
    // while the text counts from one.
    return QStringLiteral("名片 %1\t%2\t%3\t%4\t%5")
        .arg(finding.card + 1)
        .arg(finding.objectName, finding.id, SeverityName(finding.severity), finding.message);
}

double Millimetres(double units) {
    // Rounds to hundredths: 12.345 units give 2.469 mm, and 246.9 rounds to 247, which gives 2.47.
    return std::round(units * kMmPerUnit * 100.0) / 100.0;
}

QJsonObject FindingObject(const PreflightFinding& finding) {
    return QJsonObject{
        {QStringLiteral("card"), finding.card + 1},
        {QStringLiteral("object"), finding.objectName},
        {QStringLiteral("kind"), finding.kind},
        {QStringLiteral("id"), finding.id},
        {QStringLiteral("severity"), SeverityKey(finding.severity)},
        {QStringLiteral("message"), finding.message},
        {QStringLiteral("box"),
         QJsonObject{{QStringLiteral("x"), Millimetres(finding.box.x1)},
                     {QStringLiteral("y"), Millimetres(finding.box.y1)},
                     {QStringLiteral("width"), Millimetres(finding.box.Width())},
                     {QStringLiteral("height"), Millimetres(finding.box.Height())}}},
    };
}

QString Summary(const PreflightFindings& findings) {
    const PreflightCounts counts = CountFindings(findings);
    return PreflightSummary(counts.errors, counts.warnings, counts.notes);
}

} // namespace

void AddPreflightOptions(std::map<QString, CliOption>& known) {
    known[QStringLiteral("--strict")] = {false, Set(strictPreflight)};
}

bool WarnPreflightFindings(const COrvikMultiDoc& design, QTextStream& err) {
    // Every card is checked with the same settings-based limits as the preflight command.
    const PreflightFindings findings =
        PreflightDesign(design, PreflightLimitsFromSettings(COrvikRegistry()));
    if (findings.empty()) {
        return true;
    }
    for (const PreflightFinding& finding : findings) {
        err << "corvessa-cli: warning: " << FindingLine(finding) << '\n';
    }
    err << "corvessa-cli: " << Summary(findings) << '\n';
    // Without --strict, even errors only warn and the command goes on.
    if (strictPreflight && HasErrors(findings)) {
        err << "corvessa-cli: --strict: nothing was written\n";
        return false;
    }
    return true;
}

int RunPreflight(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    QString input;
    bool json = false;
    int card = 0;
    const std::map<QString, CliOption> known = {
        {QStringLiteral("--json"), {false, Set(json)}},
        {QStringLiteral("--card"), {true, IntIn(card, 1, 1 << 30)}},
    };
    if (!ParseArguments("preflight", arguments, known, input, err) || input.isEmpty()) {
        err << "usage: corvessa-cli preflight FILE [--json] [--card N]\n";
        return 2;
    }
    COrvikMultiDoc design;
    if (const DesignLoad load = LoadDesign(input, design, err); !load) {
        return load.exitStatus;
    }
    const PreflightLimits limits = PreflightLimitsFromSettings(COrvikRegistry());
    PreflightFindings findings;
    // Zero means --card was not given, so every card is checked.
    if (card == 0) {
        findings = PreflightDesign(design, limits);
    } else if (card <= design.CardCount()) {
        findings =
            PreflightCard(*design.Cards()[static_cast<std::size_t>(card - 1)], card - 1, limits);
    } else {
        err << "corvessa-cli: " << input << " has " << design.CardCount() << " card(s), no card "
            << card << '\n';
        return 2;
    }
    if (json) {
        QJsonArray array;
        for (const PreflightFinding& finding : findings) {
            array.append(FindingObject(finding));
        }
        out << QJsonDocument(array).toJson(QJsonDocument::Indented);
    } else {
        for (const PreflightFinding& finding : findings) {
            out << FindingLine(finding) << '\n';
        }
        out << Summary(findings) << '\n';
    }
    // Errors give kExitPreflightErrors; warnings and notes alone give 0.
    return HasErrors(findings) ? kExitPreflightErrors : 0;
}
