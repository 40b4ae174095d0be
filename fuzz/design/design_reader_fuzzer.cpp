// Feeds arbitrary bytes to the design reader as a file is opened, or to the
// card fragment reader as a paste brings objects in; the first byte (mod 2)
// chooses which, the rest is the file. Whatever was read is then written
// back and every card drawn, since a reader that keeps a broken object only
// moves the fault to the next save or repaint.
#include "base/services/process_hooks.h"
#include "base/streams/container_settings.h"
#include "base/streams/stream_file.h"
#include "base/streams/xml_reader.h"
#include "base/streams/xml_writer.h"
#include "model/design_format/design_reader.h"
#include "model/design_format/design_writer.h"
#include "model/document/card_document.h"
#include "model/document/multi_card_document.h"
#include "render/context/card_renderer.h"
#include "support/test_program.h"

#include <QBuffer>
#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

// A card page of 1485 units is drawn about 45 pixels wide: every object
// still goes through the drawing code at a small cost per input.
constexpr double kZoom = 0.03;
constexpr int kMostCardsDrawn = 4;

ContainerSettings FuzzSettings() {
    ContainerSettings settings = ContainerSettings::BuiltIn();
    settings.maxUncompressedSize = 8 * 1024 * 1024;
    return settings;
}

void WriteBack(COrvikMultiDoc& design) {
    QBuffer written;
    written.open(QIODevice::WriteOnly);
    CStreamFile stream(written, CStreamFile::Direction::Writing, CStreamFile::kPlain,
                       FuzzSettings());
    CXMLWriter writer(stream);
    WriteDesign(design, writer, TextForm::Text, PrintCheck::Skip);
    stream.Close();
}

void DrawCards(const COrvikMultiDoc& design) {
    for (int index = 0; index < design.CardCount() && index < kMostCardsDrawn; ++index) {
        RenderCardPage(*design.Card(index), kZoom);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // Never destroyed: libFuzzer ends with exit(), after Qt's per-thread data
    // is gone, and the application's destructor would reach for it.
    static TestProgram& program =
        *std::make_unique<TestProgram>(*argc, *argv, ApplicationKind::Windowless).release();
    // Messages about unreadable parts are expected by the thousand.
    ReplaceHook(&ProcessHooks::userMessage, [](const QString&, MessageIcon) {});
    ReplaceHook(&ProcessHooks::userQuestion, [](const QString&) { return false; });
    return program.IsValid() ? 0 : 1;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const bool fragment = data[0] % 2 == 1;
    QByteArray file(reinterpret_cast<const char*>(data) + 1, static_cast<qsizetype>(size - 1));
    QBuffer archive(&file);
    archive.open(QIODevice::ReadOnly);
    CStreamFile stream(archive, CStreamFile::Direction::Reading, CStreamFile::kPlain,
                       FuzzSettings());
    CXMLReader reader(stream);
    COrvikMultiDoc design;
    if (fragment) {
        COrvikDoc& card = design.InsertCard(-1, nullptr);
        COrvikDoc::ObjectList objects;
        ReadCard(card, reader, false, false, objects);
        card.AppendWithoutRecord(std::move(objects));
    } else {
        ReadDesign(design, reader);
    }
    WriteBack(design);
    DrawCards(design);
    return 0;
}
