// Feeds arbitrary bytes to the batch as a list: the bytes become the list
// file, and each record is built into a card from its template and filled
// with the record. The reader alone is the csv target's, many times faster.
#include "base/services/process_hooks.h"
#include "carddata/batch/batch_error.h"
#include "carddata/batch/batch_list.h"
#include "model/design_format/design_file.h"
#include "model/document/kind_codes.h"
#include "model/document/multi_card_document.h"
#include "objects/kinds/draw_square.h"
#include "objects/kinds/draw_text.h"
#include "support/test_program.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

// A template of one card with a rectangle and the texts a record fills.
bool WriteFieldTemplate(const QString& path) {
    COrvikMultiDoc design;
    COrvikDoc& card = design.AppendNewCard();
    auto frame = std::make_unique<CDrawSquare>(&card, kKindRectangle);
    frame->name = QStringLiteral("_tmpl");
    frame->SetCornerA(DesignPoint{10, 40});
    frame->SetCornerB(DesignPoint{60, 80});
    card.Add(std::move(frame));
    double x = 10;
    for (const QString& name :
         {QStringLiteral("姓名"), QStringLiteral("电话"), QStringLiteral("en_Name")}) {
        auto text = std::make_unique<CDrawText>(&card);
        text->name = name;
        text->SetCornerA(DesignPoint{x, 10});
        text->SetText(name);
        card.Add(std::move(text));
        x += 100;
    }
    return WriteToFile(design, path, TextForm::Text, PrintCheck::Skip);
}

// The folder of the list and the template, made once.
struct Workspace {
    QTemporaryDir folder;
    QString list;
    QString templateFolder;
};

Workspace* workspace = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // Never destroyed: libFuzzer ends with exit(), after Qt's per-thread data
    // is gone, and the application's destructor would reach for it.
    static TestProgram& program =
        *std::make_unique<TestProgram>(*argc, *argv, ApplicationKind::Windowless).release();
    ReplaceHook(&ProcessHooks::userMessage, [](const QString&, MessageIcon) {});
    ReplaceHook(&ProcessHooks::userQuestion, [](const QString&) { return false; });
    static Workspace made;
    workspace = &made;
    made.list = made.folder.filePath(QStringLiteral("list.csv"));
    made.templateFolder = made.folder.path() + QLatin1Char('/');
    const bool ready = program.IsValid() && made.folder.isValid() &&
                       WriteFieldTemplate(made.templateFolder + QStringLiteral("card.dst"));
    return ready ? 0 : 1;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    {
        QFile file(workspace->list);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size)) !=
                static_cast<qint64>(size)) {
            return 0;
        }
    }
    COrvikMultiDoc design;
    design.TemplatePath = workspace->templateFolder + QStringLiteral("card.dst");
    try {
        BatchFromList(design, workspace->list, {workspace->templateFolder, {}});
    } catch (const BatchError&) {
        // A list past a limit is refused whole; that is its answer.
    }
    return 0;
}
