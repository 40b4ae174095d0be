#include "app/cli/cli_batch.h"

#include "app/cli/cli_design.h"
#include "carddata/batch/batch_list.h"
#include "document/multi_card_document.h"
#include "shell/frame/program_folders.h"
#include "shell/services/user_messages.h"
#include "storage/design_format/design_file.h"

namespace {

struct BatchRequest {
    QString list;
    QString templatePath;
    QString into;
    QString output;
};

bool ParseRequest(const QStringList& arguments, BatchRequest& request, QTextStream& err) {
    bool valid = true;
    for (qsizetype i = 0; i < arguments.size() && valid; ++i) {
        const QString& argument = arguments[i];
        const bool hasValue = i + 1 < arguments.size();
        if (argument == QLatin1String("--csv") && hasValue) {
            request.list = arguments[++i];
        } else if (argument == QLatin1String("--template") && hasValue) {
            request.templatePath = arguments[++i];
        } else if (argument == QLatin1String("--into") && hasValue) {
            request.into = arguments[++i];
        } else if (argument == QLatin1String("-o") && hasValue) {
            request.output = arguments[++i];
        } else {
            valid = false;
        }
    }
    if (!valid || request.list.isEmpty() || request.output.isEmpty()) {
        err << "usage: corvessa-cli batch --csv LIST.csv [--template T.dst] [--into DESIGN] -o "
               "OUT.dsn\n";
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
        if (!LoadDesign(request.into, design, err)) {
            return 1;
        }
        // As when the program opens it.
        if (!IsTemplatePath(request.into)) {
            design.TemplatePath = request.into;
        }
    }
    if (!request.templatePath.isEmpty()) {
        design.TemplatePath = request.templatePath;
    }
    const BatchReport report = BatchFromList(design, request.list, {TemplateFolder(), {}});
    if (!report.ran) {
        err << "corvessa-cli: " << request.list << ": " << kBadInfoFileMessage << '\n';
        return 1;
    }
    for (const UnbuiltRecord& record : report.unbuilt) {
        err << "corvessa-cli: " << request.list << ": line " << record.line << ": template "
            << record.templatePath << " could not be read (" << record.reason
            << "); an empty card was added\n";
    }
    QString problem;
    bool written = false;
    {
        const ScopedUserMessageHandler toErrorStream(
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
    return report.unbuilt.empty() ? 0 : 3;
}
