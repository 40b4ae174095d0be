// Feeds arbitrary text to the "qvlt://" link parser as start-up hands it a
// command line, and checks what it lets through: only the vendor's site in
// the download scheme, and a file name that keeps the download inside the
// template folder.
#include "base/services/registry.h"
#include "carddata/weblinks/template_link.h"
#include "support/test_program.h"

#include <QDir>
#include <QFileInfo>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

const QString kTemplateFolder = QStringLiteral("/templates");

void Check(bool holds) {
    if (!holds) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // Never destroyed: libFuzzer ends with exit(), after Qt's per-thread data
    // is gone, and the application's destructor would reach for it.
    static TestProgram& program =
        *std::make_unique<TestProgram>(*argc, *argv, ApplicationKind::Windowless).release();
    return program.IsValid() ? 0 : 1;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString link =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    static const COrvikRegistry registry;
    QString problem;
    const std::optional<TemplateLinkRequest> request = ReadTemplateLink(link, registry, &problem);
    if (!request) {
        Check(!problem.isEmpty());
        return 0;
    }
    const QUrl site(registry.GetVendorSite());
    Check(request->address.scheme() == registry.GetTemplateDownloadScheme().toLower());
    Check(request->address.host() == site.host() && request->address.port() == site.port());
    Check(IsSafeTemplateFileName(request->fileName));
    const QString target = QDir(kTemplateFolder).filePath(request->fileName);
    Check(QFileInfo(target).absolutePath() == kTemplateFolder);
    return 0;
}
