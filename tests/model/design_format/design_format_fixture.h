/*
 * Test fixture for the design-format tests. Before each test it removes the saved grid settings.
 * It offers Save, Load and DataFile helpers over in-memory streams and the test data directory. A
 * scoped hook catches every user message into messages instead of showing it, so tests can assert
 * what would have been shown.
 */
#pragma once

#include "base/services/process_hooks.h"
#include "base/services/registry.h"
#include "base/services/user_messages.h"
#include "base/streams/stream_clipboard.h"
#include "base/streams/xml_reader.h"
#include "base/streams/xml_writer.h"
#include "model/design_format/design_reader.h"
#include "model/design_format/design_writer.h"
#include "model/document/multi_card_document.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

// Records what would be shown to the user.
class DesignFormatTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A closing card leaves its grid in the settings for the next one.
        COrvikRegistry settings;
        // Removing both keys keeps a grid left by an earlier test from changing what a new card
        // reads or writes.
        settings.Remove(QStringLiteral("GridSpacingF"));
        settings.Remove(QStringLiteral("GridSnap"));
    }

    static QByteArray Save(COrvikMultiDoc& design) {
        CStreamClipboard stream;
        {
            // The writer lives in its own block, so it is destroyed before stream.Content() is
            // taken.
            CXMLWriter writer(stream);
            // Used marks are reset first, so only resources that objects use now are written, and
            // a second save gives the same bytes.
            design.ClearAllUsed();
            EXPECT_TRUE(WriteDesign(design, writer, TextForm::Text, PrintCheck::Skip));
        }
        return stream.Content();
    }
    static bool Load(COrvikMultiDoc& design, const QByteArray& xml) {
        CStreamClipboard stream(xml);
        CXMLReader reader(stream);
        // No FileProblem is passed, so only the boolean result is seen.
        return ReadDesign(design, reader);
    }
    static QByteArray DataFile(const char* name) {
        QFile file(QStringLiteral(CORVESSA_TEST_DATA_DIR "/") + QLatin1String(name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        return file.readAll();
    }

    std::vector<std::pair<QString, MessageIcon>> messages;

private:
    // Declared after messages, so the hook is set up after the vector exists and removed before
    // the vector is destroyed.
    const ScopedHook<UserMessageHandler> recording{
        &ProcessHooks::userMessage,
        [this](const QString& text, MessageIcon icon) { messages.emplace_back(text, icon); }};
};
