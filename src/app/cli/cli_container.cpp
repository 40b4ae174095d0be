#include "app/cli/cli_container.h"

#include "shell/services/registry.h"
#include "storage/streams/container_file_write.h"
#include "storage/streams/stream_file.h"

#include <QFile>

#include <optional>

namespace {

std::optional<int> ModeNamed(const QString& name) {
    if (name == QLatin1String("plain")) {
        return CStreamFile::kPlain;
    }
    if (name == QLatin1String("bz")) {
        return CStreamFile::kCompressed;
    }
    if (name == QLatin1String("ba")) {
        return CStreamFile::kEnciphered;
    }
    return std::nullopt;
}

// Keeps an existing OUT until the new content is complete.
bool SaveAtomically(const QString& path, int containerMode, const QByteArray& content,
                    QTextStream& err) {
    QString problem;
    const bool written = WriteContainerFile(
        path, containerMode, COrvikRegistry().GetContainerSettings(),
        [&content](CStream& stream) {
            stream.Write(content.constData(), static_cast<std::size_t>(content.size()));
            return true;
        },
        &problem);
    if (!written) {
        err << "corvessa-cli: " << problem << '\n';
    }
    return written;
}

} // namespace

int RunUnpack(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    if (arguments.size() != 2) {
        err << "usage: corvessa-cli unpack IN OUT.xml\n";
        return 2;
    }
    CStreamFile stream(arguments[0], CStreamFile::Direction::Reading, CStreamFile::kPlain,
                       COrvikRegistry().GetContainerSettings());
    const QByteArray content = stream.ReadAll();
    const QString problem = stream.LastError();
    if (content.isNull() && !problem.isEmpty()) {
        err << "corvessa-cli: " << arguments[0] << ": " << problem << '\n';
        return 1;
    }
    if (!SaveAtomically(arguments[1], CStreamFile::kPlain, content, err)) {
        return 1;
    }
    if (!problem.isEmpty()) {
        err << "corvessa-cli: " << arguments[0] << ": " << problem << " Wrote the "
            << content.size() << " bytes that could be read.\n";
        return 1;
    }
    out << "wrote " << content.size() << " bytes of XML to " << arguments[1] << '\n';
    return 0;
}

int RunPack(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    QStringList files;
    int containerMode = CStreamFile::kEnciphered;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == QLatin1String("--mode") && i + 1 < arguments.size()) {
            const std::optional<int> mode = ModeNamed(arguments[++i]);
            if (!mode) {
                err << "corvessa-cli: unknown mode '" << arguments[i] << "' (plain, bz or ba)\n";
                return 2;
            }
            containerMode = *mode;
        } else {
            files << arguments[i];
        }
    }
    if (files.size() != 2) {
        err << "usage: corvessa-cli pack IN.xml OUT [--mode plain|bz|ba]\n";
        return 2;
    }
    QFile input(files[0]);
    if (!input.open(QIODevice::ReadOnly)) {
        err << "corvessa-cli: cannot read " << files[0] << ": " << input.errorString() << '\n';
        return 1;
    }
    const QByteArray content = input.readAll();
    if (!SaveAtomically(files[1], containerMode, content, err)) {
        return 1;
    }
    out << "packed " << content.size() << " bytes into " << files[1] << '\n';
    return 0;
}
