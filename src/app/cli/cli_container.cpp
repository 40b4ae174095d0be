/*
 * Converts between design files and their XML: unpack reads a design file as XML and writes it as
 * a plain container, and pack reads an XML file and writes it in a chosen container mode. Both
 * write through SaveAtomically, which hands the bytes to WriteContainerFile with the registry's
 * container settings. A damaged input is told on err and unpacked only when damaged designs are
 * accepted.
 */
#include "app/cli/cli_container.h"

#include "app/cli/cli_design.h"
#include "base/services/registry.h"
#include "base/services/user_messages.h"
#include "base/streams/container_file_write.h"
#include "base/streams/file_exception.h"
#include "base/streams/stream_file.h"

#include <QFile>

#include <optional>

namespace {

// Maps a --mode name to a container mode; any other name gives nullopt, which RunPack refuses with
// status 2.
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
            // The writer callback reports success; failures come back through WriteContainerFile's
            // result and its problem text.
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
    QByteArray content;
    FileProblem problem;
    try {
        // A problem can come from the constructor as an exception or from the stream after
        // ReadAll; both end up in problem.
        CStreamFile stream(arguments[0], CStreamFile::Direction::Reading, CStreamFile::kPlain,
                           COrvikRegistry().GetContainerSettings());
        content = stream.ReadAll();
        problem = stream.Problem();
    } catch (const CFileException& failure) {
        problem = failure.Problem();
    }
    // Usable when there was no problem, or when the input is damaged and damaged designs are
    // accepted; the message is printed either way.
    const bool usable =
        !problem || (problem.kind == FileFailure::Damaged && AcceptDamagedDesigns());
    if (problem) {
        err << "corvessa-cli: " << FileProblemMessage(problem, arguments[0]) << '\n';
    }
    if (!usable) {
        // A refused damaged input gives kExitDamagedInput; every other failure gives 1.
        return problem.kind == FileFailure::Damaged ? kExitDamagedInput : 1;
    }
    if (!SaveAtomically(arguments[1], CStreamFile::kPlain, content, err)) {
        return 1;
    }
    out << "wrote " << content.size() << " bytes of XML to " << arguments[1] << '\n';
    return 0;
}

int RunPack(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    QStringList files;
    // Enciphered unless --mode chooses another form.
    int containerMode = CStreamFile::kEnciphered;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        // A --mode with no value after it is taken as a file name, so the count check below fails
        // with the usage line.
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
