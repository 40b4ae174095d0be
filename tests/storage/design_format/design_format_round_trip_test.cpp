/*
 * Checks that a design holding every element kind saves back to exactly the bytes it was loaded
 * from, and that a second load and save changes nothing.
 */
#include "design_format_fixture.h"

#include "shell/services/version.h"

namespace {

TEST_F(DesignFormatTest, EveryElementKindSurvivesLoadAndSave) {
    QByteArray original = DataFile("all_elements.xml");
    // The saved file carries the running version, so the marker in the sample must hold it too.
    original.replace("@VERSION@", VersionText().toUtf8());
    COrvikMultiDoc design;
    ASSERT_TRUE(Load(design, original));
    ASSERT_EQ(design.CardCount(), 2);
    const QByteArray saved = Save(design);
    EXPECT_EQ(saved.toStdString(), original.toStdString());

    COrvikMultiDoc again;
    ASSERT_TRUE(Load(again, saved));
    EXPECT_EQ(Save(again).toStdString(), saved.toStdString());
    EXPECT_TRUE(messages.empty());
}

} // namespace
