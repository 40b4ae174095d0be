// The fixture of the BMP import tests: files in a scratch folder and the
// messages the import shows, recorded instead of shown.
#pragma once

#include "base/services/process_hooks.h"
#include "model/document/image.h"
#include "model/pictures/create_image.h"
#include "support/test_files.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

class BmpImportTest : public ::testing::Test {
protected:
    QString Write(const QString& name, const QByteArray& bytes) {
        return WriteTestFile(folder.filePath(name), bytes);
    }

    // Imports the bytes as a ".bmp" file, forgetting earlier messages.
    std::unique_ptr<CImage> Import(const QByteArray& bytes) {
        messages.clear();
        return CreateImageFromFile(Write(QStringLiteral("in.bmp"), bytes));
    }

    // A 24-bit BMP as Qt writes it: 14-byte file header, 40-byte information.
    QByteArray Bmp(const QImage& image) {
        const QString path = folder.filePath(QStringLiteral("made.bmp"));
        EXPECT_TRUE(image.save(path, "BMP"));
        return ReadTestFile(path);
    }

    QTemporaryDir folder;
    std::vector<QString> messages;
    const ScopedHook<UserMessageHandler> recording{
        &ProcessHooks::userMessage,
        [this](const QString& text, MessageIcon) { messages.push_back(text); }};
};
