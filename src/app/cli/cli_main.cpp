// corvessa-cli: the design system without a window, for batch work, scripts
// and checks.
#include "app/cli/cli_batch.h"
#include "app/cli/cli_command.h"
#include "app/cli/cli_container.h"
#include "app/cli/cli_design.h"
#include "app/cli/cli_output.h"
#include "app/cli/cli_pdf.h"
#include "app/cli/cli_preflight.h"
#include "app/cli/cli_render.h"
#include "app/startup/program_start.h"
#include "base/services/program_folder.h"
#include "base/services/registry.h"
#include "base/services/version.h"

#include <QCoreApplication>
#include <QTextStream>

#include <exception>
#include <memory>

namespace {

// Options of every command: main removes them wherever they stand in a command's arguments, so the
// commands never see them.
constexpr char kAcceptDamaged[] = "--accept-damaged";
constexpr char kAcceptLarge[] = "--accept-large";

int RunVersion(const QStringList&, QTextStream& out, QTextStream&) {
    out << "corvessa-cli " << VersionText() << '\n';
    return 0;
}

// Listed in the order the help shows them; main runs the first entry whose name equals the first
// argument, so --version works as a command.
const CliCommand kCommands[] = {
    {"--version", "--version", "print the version text", RunVersion},
    {"unpack", "unpack IN OUT.xml", "write the XML inside a design file", RunUnpack},
    {"pack", "pack IN.xml OUT [--mode plain|bz|ba]", "write XML as a design file", RunPack},
    {"info", "info FILE", "list a design's cards, objects and resources", RunInfo},
    {"resave", "resave IN OUT", "load a design and save it again", RunResave},
    {"template", "template IN OUT.dst", "save a design as a template with its thumbnail",
     RunTemplate},
    {"render", "render FILE [--card N] [--zoom Z] -o OUT.png", "draw one card's page as a picture",
     RunRender},
    {"export-png",
     "export-png FILE [--card N | --all-cards] [--scale P | --dpi D] [--turn] -o OUT.png",
     "export cards as PNG pictures (scale 1 to 100 % or D dots per inch)", RunExportPng},
    {"export-curves", "export-curves FILE -o OUT.dsn", "save the design with texts as outlines",
     RunExportCurves},
    {"print", "print FILE --pdf OUT.pdf [--scale P | --fit] [--bw] [--all-cards] [--paper A4]",
     "print to a PDF file, one page per sheet", RunPrint},
    {"pdf",
     "pdf FILE -o OUT.pdf [--outlines|--fonts] [--no-marks] [--single-page] [--sheet "
     "A4|A3|SRA3|WxH] "
     "[--gap MM] [--duplex long|short] [--overprint-black] [--pdfx 1a|4]",
     "print-ready PDF in the design's CMYK", RunPdf},
    {"preflight", "preflight FILE [--json] [--card N]",
     "the print shop's checks, one finding a line; exit status 5 on errors (pdf and batch warn "
     "with them; their --strict stops on errors)",
     RunPreflight},
    {"batch",
     "batch --list LIST.csv|.xlsx|.ods [--worksheet NAME] [--template T.dst] [--into DESIGN] [--dry-run | -o OUT.dsn | --pdf OUT.pdf]",
     "one card per record of an information file, saved or as a print PDF", RunBatch},
};

// Prints the command table, --help and the two common options, then the meaning of exit status 4.
void PrintHelp(QTextStream& out) {
    // At least two spaces after a usage, so that readers of this list (and
    // help2man, which makes the manual page from it) tell it from its summary.
    out << "usage: corvessa-cli COMMAND [ARGUMENTS]\n\ncommands:\n";
    for (const CliCommand& command : kCommands) {
        // leftJustified pads to 40 characters but never cuts, so a longer usage (export-png, pdf,
        // batch) still gets the two spaces before its summary.
        out << "  " << QString::fromLatin1(command.usage).leftJustified(40) << "  "
            << command.summary << '\n';
    }
    out << "  " << QStringLiteral("--help").leftJustified(40) << "  show this list\n";
    out << "\noptions of every command that reads a design:\n  "
        << QString::fromLatin1(kAcceptDamaged).leftJustified(40)
        << "  use what can be read of a damaged design (cut short or failing its checks)\n  "
        << QString::fromLatin1(kAcceptLarge).leftJustified(40)
        << "  read a design past a budget of objects, text length or picture pixels\n"
           "\nexit status 4: the input design is damaged (cut short or failing its checks);\n"
           "nothing was written (see --accept-damaged)\n";
}

// Only std::exception is caught here; its text becomes one err line and status 1.
int RunCommand(const CliCommand& command, const QStringList& arguments, QTextStream& out,
               QTextStream& err) {
    try {
        return command.run(arguments, out, err);
    } catch (const std::exception& failure) {
        err << "corvessa-cli: " << failure.what() << '\n';
        return 1;
    }
}

} // namespace

// Starts a windowless program, then dispatches the first argument to a command, to the help text,
// or to an unknown-command error.
int main(int argc, char** argv) {
    // Fonts and pictures need a GUI application, but never a display.
    ProgramFiles files;
    files.rememberedColours = RememberedColoursFile();
    const std::unique_ptr<StartedProgram> program =
        StartProgram(argc, argv, ApplicationKind::Windowless, files);
    QTextStream out(stdout);
    QTextStream err(stderr);

    // arguments[0] is the program; arguments[1] is the command or a help option.
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 2 || arguments[1] == QStringLiteral("--help") ||
        arguments[1] == QStringLiteral("-h")) {
        PrintHelp(out);
        // No command at all is an error (status 2); an explicit help request succeeds with 0.
        return arguments.size() < 2 ? 2 : 0;
    }
    for (const CliCommand& command : kCommands) {
        if (arguments[1] == QLatin1String(command.name)) {
            // The command receives only what follows its name.
            QStringList commandArguments = arguments.mid(2);
            // removeAll returns how many copies it removed, so each flag is set on every run, true
            // when the option appeared once or more.
            SetAcceptDamagedDesigns(commandArguments.removeAll(QLatin1String(kAcceptDamaged)) > 0);
            SetAcceptLargeDesigns(commandArguments.removeAll(QLatin1String(kAcceptLarge)) > 0);
            // The settings are synced after any command, whatever its status, but not after help
            // or an unknown command.
            const int status = RunCommand(command, commandArguments, out, err);
            // Closing designs leaves their grid in the settings.
            COrvikRegistry::Sync();
            return status;
        }
    }
    // An unknown command gives 2, as a usage error does.
    err << "corvessa-cli: unknown command '" << arguments[1] << "' (see corvessa-cli --help)\n";
    return 2;
}
