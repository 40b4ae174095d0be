/*
 * Renders one card of a design to a PNG for the render command. Unlike the other commands, it
 * parses its own arguments into a RenderRequest instead of using an option table. RunRender loads
 * the design, picks the card, and renders its page at the requested zoom. It then saves the page
 * through QSaveFile.
 */
#include "app/cli/cli_render.h"

#include "app/cli/cli_design.h"
#include "model/document/multi_card_document.h"
#include "render/context/card_renderer.h"

#include <QImage>
#include <QSaveFile>

namespace {

constexpr double kDefaultZoom = 1.0;

// Fields not set by an option keep these defaults: card 1 at zoom 1.
struct RenderRequest {
    QString input;
    QString output;
    int card = 1;
    double zoom = kDefaultZoom;
};

bool ParseRequest(const QStringList& arguments, RenderRequest& request, QTextStream& err) {
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // An option given as the last argument has no value. It falls through to the later
        // branches, where its leading dash makes it unusable.
        const bool hasValue = i + 1 < arguments.size();
        bool valid = true;
        if (argument == QLatin1String("--card") && hasValue) {
            // ++i consumes the value, so the loop resumes after it.
            request.card = arguments[++i].toInt(&valid);
            valid = valid && request.card >= 1;
        } else if (argument == QLatin1String("--zoom") && hasValue) {
            request.zoom = arguments[++i].toDouble(&valid);
            valid = valid && request.zoom > 0.0;
        } else if (argument == QLatin1String("-o") && hasValue) {
            request.output = arguments[++i];
        } else if (request.input.isEmpty() && !argument.startsWith(QLatin1Char('-'))) {
            request.input = argument;
        } else {
            valid = false;
        }
        if (!valid) {
            err << "corvessa-cli render: unusable argument '" << argument << "'\n";
            return false;
        }
    }
    if (request.input.isEmpty() || request.output.isEmpty()) {
        err << "usage: corvessa-cli render FILE [--card N] [--zoom Z] -o OUT.png\n";
        return false;
    }
    return true;
}

} // namespace

int RunRender(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    RenderRequest request;
    if (!ParseRequest(arguments, request, err)) {
        return 2;
    }
    COrvikMultiDoc design;
    if (const DesignLoad load = LoadDesign(request.input, design, err); !load) {
        return load.exitStatus;
    }
    if (request.card > design.CardCount()) {
        err << "corvessa-cli render: " << request.input << " has " << design.CardCount()
            << " card(s), no card " << request.card << '\n';
        return 1;
    }
    // Cards are indexed from zero, while --card counts from one.
    const COrvikDoc& card = *design.Cards()[static_cast<std::size_t>(request.card - 1)];
    const QImage page = RenderCardPage(card, request.zoom);
    // A null image from RenderCardPage is reported as an unusable zoom.
    if (page.isNull()) {
        err << "corvessa-cli render: zoom " << request.zoom << " gives no usable picture\n";
        return 1;
    }
    // Keeps an existing OUT until the new picture is complete.
    QSaveFile file(request.output);
    if (!file.open(QIODevice::WriteOnly) || !page.save(&file, "PNG") || !file.commit()) {
        err << "corvessa-cli render: cannot write " << request.output << '\n';
        return 1;
    }
    out << "card " << request.card << " (" << page.width() << " x " << page.height()
        << " pixels) written to " << request.output << '\n';
    return 0;
}
