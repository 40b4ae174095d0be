// Feeds arbitrary bytes to the template thumbnail reader as the template bar
// reads a template file: the root element, the first thumbnail element, its
// picture decoded as PNG or JPEG and stretched over the thumbnail size.
#include "base/services/process_hooks.h"
#include "carddata/templates/template_thumbnail.h"
#include "support/test_program.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

QString* templatePath = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // Never destroyed: libFuzzer ends with exit(), after Qt's per-thread data
    // is gone, and the application's destructor would reach for it.
    static TestProgram& program =
        *std::make_unique<TestProgram>(*argc, *argv, ApplicationKind::Windowless).release();
    ReplaceHook(&ProcessHooks::userMessage, [](const QString&, MessageIcon) {});
    static QTemporaryDir folder;
    static QString path = folder.filePath(QStringLiteral("template.dst"));
    templatePath = &path;
    return program.IsValid() && folder.isValid() ? 0 : 1;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    {
        QFile file(*templatePath);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size)) !=
                static_cast<qint64>(size)) {
            return 0;
        }
    }
    const QImage thumbnail = ReadTemplateThumbnail(*templatePath);
    if (!thumbnail.isNull() && thumbnail.size() != kTemplateThumbnailSize) {
        std::abort();
    }
    return 0;
}
