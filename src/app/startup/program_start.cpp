#include "app/startup/program_start.h"

#include "app/startup/program_application.h"
#include "app/startup/qt_translations.h"
#include "base/colour/colour_service.h"
#include "base/graphics/font_map.h"
#include "base/services/program_folder.h"
#include "carddata/info/vcard.h"
#include "editing/tools/edit_tool.h"
#include "objects/kinds/object_kinds.h"
#include "render/output/card_png_export.h"

#include <QBuffer>
#include <QGuiApplication>

#include <cstdlib>
#include <utility>

namespace {

// Half the export size, in 256 colours.
constexpr PngExportOptions kThumbnailExport{.scalingPercent = 50, .palette = true};

} // namespace

StartedProgram::StartedProgram(std::unique_ptr<QCoreApplication> application, ProcessHooks hooks)
    : hooks_(std::move(hooks)), application_(std::move(application)) {}

StartedProgram::~StartedProgram() {
    application_.reset();
    ColourService::Install(nullptr);
}

std::unique_ptr<StartedProgram> StartProgram(int& argc, char** argv, ApplicationKind kind,
                                             const ProgramFiles& files) {
    const QString dataFolder = DataFolder();
    // Every card's default styles need the screen colours of their inks.
    // Unless an earlier run kept them, the transform builds while the
    // application and its fonts start; else it builds when a colour new to
    // the file first needs it, and leaves the cores to the work.
    auto colours = std::make_unique<ColourService>(
        files.profileFolder.isEmpty() ? dataFolder : files.profileFolder, files.rememberedColours);
    if (!colours->RemembersColours()) {
        colours->BuildSoon(ColourService::kCmykToRgb);
    }
    ColourService::Install(std::move(colours));
    LoadFontMap(
        files.fontMap.empty()
            ? std::filesystem::path((dataFolder + QLatin1String(kFontMapFileName)).toStdString())
            : files.fontMap);
    std::unique_ptr<QCoreApplication> application;
    if (kind == ApplicationKind::Windows) {
        application = std::make_unique<ProgramApplication>(argc, argv);
    } else {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        application = std::make_unique<QGuiApplication>(argc, argv);
    }
    QCoreApplication::setOrganizationName(QStringLiteral("Corvessa"));
    QCoreApplication::setApplicationName(QStringLiteral("Corvessa"));
    InstallQtTranslations();
    ProcessHooks hooks;
    RegisterObjectKinds(hooks);
    InstallEditTool(hooks);
    hooks.vCardMaker = BuildVCard;
    hooks.thumbnailPainter = [](const COrvikDoc& card) {
        QByteArray picture;
        QBuffer output(&picture);
        output.open(QIODevice::WriteOnly);
        return WriteCardPng(card, kThumbnailExport, output) ? picture : QByteArray();
    };
    return std::make_unique<StartedProgram>(std::move(application), std::move(hooks));
}
