#include "app/cli/cli_batch.h"

#include "app/cli/cli_arguments.h"
#include "app/cli/cli_design.h"
#include "app/cli/cli_pdf.h"
#include "app/cli/cli_preflight.h"
#include "base/services/process_hooks.h"
#include "base/services/user_messages.h"
#include "base/streams/file_exception.h"
#include "carddata/batch/batch_error.h"
#include "carddata/batch/batch_list.h"
#include "carddata/templates/data_folders.h"
#include "model/design_format/design_budget.h"
#include "model/design_format/design_file.h"
#include "model/document/multi_card_document.h"

#include <QFileInfo>

#include <map>

namespace {

struct BatchRequest {
    QString list;
    QString templatePath;
    QString into;
    QString output;
    QString pdf;
    PdfPrintOptions pdfOptions;
};

bool ParseRequest(const QStringList& arguments, BatchRequest& request, QTextStream& err) {
    std::map<QString, CliOption> known = {
        {QStringLiteral("--csv"), {true, Text(request.list)}},
        {QStringLiteral("--template"), {true, Text(request.templatePath)}},
        {QStringLiteral("--into"), {true, Text(request.into)}},
        {QStringLiteral("-o"), {true, Text(request.output)}},
        {QStringLiteral("--pdf"), {true, Text(request.pdf)}},
    };
    AddPdfOptions(known, request.pdfOptions);
    QString positional;
    const bool parsed = ParseArguments("batch", arguments, known, positional, err);
    if (!parsed || !positional.isEmpty() || request.list.isEmpty() ||
        (request.output.isEmpty() && request.pdf.isEmpty())) {
        err << "usage: corvessa-cli batch --csv LIST.csv [--template T.dst] [--into DESIGN] "
               "[-o OUT.dsn] [--pdf OUT.pdf [pdf options]]\n";
        return false;
    }
    return true;
}

} // namespace

int RunBatch(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    BatchRequest request;
    if (!ParseRequest(arguments, request, err)) {
        return 2;
    }
    COrvikMultiDoc design;
    if (!request.into.isEmpty()) {
        if (const DesignLoad load = LoadDesign(request.into, design, err); !load) {
            return load.exitStatus;
        }
        // As when the program opens it.
        if (!IsTemplatePath(request.into)) {
            design.TemplatePath = request.into;
        }
    }
    if (!request.templatePath.isEmpty()) {
        // A path given here is the user's, from the current folder.
        design.TemplatePath =
            ResolveTemplateName(QFileInfo(request.templatePath).absoluteFilePath(), {}, {});
    }
    BatchReport report;
    try {
        report = BatchFromList(design, request.list, {TemplateFolder(), {}});
    } catch (const BatchError& failure) {
        err << "corvessa-cli: " << request.list << ": " << failure.Message() << '\n';
        return 1;
    } catch (const CFileException& failure) {
        err << "corvessa-cli: " << FileProblemMessage(failure.Problem(), request.list) << '\n';
        return 1;
    }
    if (!report.ran) {
        err << "corvessa-cli: " << request.list << ": " << kBadInfoFileMessage << '\n';
        return 1;
    }
    if (!report.whyNoCard.isEmpty()) {
        err << "corvessa-cli: " << request.list << ": " << report.whyNoCard << '\n';
        return 3;
    }
    if (!report.unbuilt.empty()) {
        err << "corvessa-cli: " << request.list << ": " << UnbuiltRecordsText(report.unbuilt)
            << '\n';
    }
    if (!WarnPreflightFindings(design, err)) {
        return kExitPreflightErrors;
    }
    int status = report.unbuilt.empty() ? 0 : 3;
    if (!request.pdf.isEmpty()) {
        request.pdfOptions.title = QFileInfo(request.list).completeBaseName();
        if (WriteDesignPdf(design, request.pdf, request.pdfOptions, out, err) != 0) {
            return 1;
        }
    }
    if (request.output.isEmpty()) {
        return status;
    }
    QString problem;
    bool written = false;
    {
        const ScopedHook<UserMessageHandler> toErrorStream(
            &ProcessHooks::userMessage,
            [&err](const QString& text, MessageIcon) { err << "corvessa-cli: " << text << '\n'; });
        written = WriteToFile(design, request.output, TextForm::Text, PrintCheck::Skip, &problem);
    }
    if (!written) {
        err << "corvessa-cli: cannot write " << request.output;
        if (!problem.isEmpty()) {
            err << ": " << problem;
        }
        err << '\n';
        return 1;
    }
    out << "added " << report.cardsAdded << " card(s); saved " << design.CardCount()
        << " card(s) to " << request.output << '\n';
    // The design was built here, so it is saved; reading it again needs the
    // user's consent.
    if (const FileProblem over = DesignBudget().CheckObjects(design)) {
        err << "corvessa-cli: " << SavedPastBudgetWarning(over, request.output) << '\n';
    }
    return status;
}
