/*
 * Checks the in-memory stream: writes append, and after Close reads start at the beginning and
 * advance a position that Seek can set. Seek clamps its target into the written length.
 */
#include "base/streams/stream_clipboard.h"

#include <gtest/gtest.h>

namespace {

TEST(StreamClipboard, WritesThenReadsFromThePosition) {
    CStreamClipboard stream;
    // Before anything is written, ReadAll gives a null array.
    EXPECT_TRUE(stream.ReadAll().isNull());
    stream.Write("hello ", 6);
    stream.Write("world", 5);
    // After Close, reading starts at offset 0 even though both writes advanced past it.
    stream.Close();
    char head[5] = {};
    EXPECT_EQ(stream.Read(head, sizeof head), 5u);
    EXPECT_EQ(QByteArray(head, 5), "hello");
    EXPECT_EQ(stream.Position(), 5);
    EXPECT_EQ(stream.ReadAll(), " world");
    EXPECT_EQ(stream.Read(head, sizeof head), 0u);

    // A target past the 11 written bytes is clamped to the end, and a negative one to 0.
    stream.Seek(100);
    EXPECT_EQ(stream.Position(), 11);
    stream.Seek(-3);
    EXPECT_EQ(stream.Position(), 0);
    EXPECT_EQ(stream.ReadAll(), "hello world");
}

} // namespace
