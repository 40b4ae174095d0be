/*
 * Checks the path from saving a design to ordering it. VendorPages builds the home, template and
 * order addresses from the vendor site setting, and DesignSavePath picks the name that is written.
 * SaveDesignAndOfferOrder writes the design, switches template edit mode on for template names,
 * shows a message and opens the order page. The fixture swaps the URL opener and the message hook
 * for recorders, so no browser opens and no dialog blocks. Template edit mode is process-wide
 * state, so it is reset both before and after each test.
 */
#include "base/services/process_hooks.h"
#include "base/services/template_edit_mode.h"
#include "base/services/url_opener.h"
#include "base/services/user_messages.h"
#include "carddata/weblinks/design_saving.h"
#include "carddata/weblinks/vendor_pages.h"
#include "carddata/weblinks/vendor_settings.h"
#include "model/document/multi_card_document.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Each test gets a new document, a temporary folder, a registry, and lists of the URLs opened and
// messages shown while the fixture lives.
class DesignSavingTest : public ::testing::Test {
protected:
    void SetUp() override {
        design.NewDocument();
        // The mode outlives a test, and a template save in one test would otherwise leave it on
        // for the next.
        SetTemplateEditMode(false);
    }
    void TearDown() override { SetTemplateEditMode(false); }

    QTemporaryDir folder;
    COrvikMultiDoc design;
    COrvikRegistry registry;
    QList<QUrl> opened;
    // Records each address instead of opening it, and returns true so the open counts as
    // successful.
    const ScopedHook<UrlOpener> opener{&ProcessHooks::urlOpener, [this](const QUrl& url) {
                                           opened << url;
                                           return true;
                                       }};
    QStringList messages;
    // Keeps only the text of each message; the icon is ignored.
    const ScopedHook<UserMessageHandler> recording{
        &ProcessHooks::userMessage, [this](const QString& text, MessageIcon) { messages << text; }};
};

} // namespace

TEST(VendorPages, PagesAreBuiltOnTheVendorsSite) {
    struct Case {
        QString site;
        QString home;
    };
    const Case cases[] = {
        {"https://print.example", "https://print.example/"},
        {"https://print.example/", "https://print.example/"},
        {"http://127.0.0.1:8080", "http://127.0.0.1:8080/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.site.toStdString());
        // The settings are removed when this object dies at the end of each pass, so the default
        // check below sees an empty registry.
        const VendorSettings settings(c.site, QStringLiteral("https"));
        const QString root = c.home.chopped(1);
        EXPECT_EQ(VendorHomePage(settings.registry), QUrl(c.home));
        EXPECT_EQ(VendorTemplatePage(settings.registry),
                  QUrl(root + QStringLiteral("/template.php?from=client")));
        EXPECT_EQ(VendorOrderPage(settings.registry), QUrl(root + QStringLiteral("/chanpin2.php?id=10")));
    }
    // Without the setting the vendor's own site is used, over TLS.
    COrvikRegistry registry;
    // This registry has no site or scheme setting.
    EXPECT_EQ(VendorHomePage(registry).scheme(), QStringLiteral("https"));
    EXPECT_EQ(registry.GetTemplateDownloadScheme(), QStringLiteral("https"));
}

// Only the last extension counts, in any case. ".dst" and ".dsn" names are kept; any other name
// gets ".dsn" appended, so "card.txt" becomes "card.txt.dsn" and "card.dsn.bak" becomes
// "card.dsn.bak.dsn".
TEST(DesignSavePath, TemplatesKeepTheirNameAndOtherNamesEndInDsn) {
    const std::pair<QString, QString> cases[] = {
        {"/d/card", "/d/card.dsn"},     {"/d/card.dsn", "/d/card.dsn"},
        {"/d/card.DSN", "/d/card.DSN"}, {"/d/gold.dst", "/d/gold.dst"},
        {"/d/gold.DST", "/d/gold.DST"}, {"/d/card.txt", "/d/card.txt.dsn"},
        {"/d/card.dsn.bak", "/d/card.dsn.bak.dsn"},
    };
    for (const auto& [given, saved] : cases) {
        EXPECT_EQ(DesignSavePath(given), saved) << given.toStdString();
    }
}

TEST_F(DesignSavingTest, EverySuccessfulSaveOffersTheOrderPage) {
    const std::optional<QString> saved =
        SaveDesignAndOfferOrder(design, folder.filePath(QStringLiteral("card")), registry);
    ASSERT_TRUE(saved);
    EXPECT_EQ(*saved, folder.filePath(QStringLiteral("card.dsn")));
    EXPECT_TRUE(QFileInfo::exists(*saved));
    // A plain design name leaves template edit mode off.
    EXPECT_FALSE(TemplateEditMode());
    EXPECT_EQ(messages, QStringList{"文件保存成功，点击确定上传文件并提交订单"});
    EXPECT_EQ(opened, QList<QUrl>{VendorOrderPage(registry)});

    // A template name switches template edit mode on before the save.
    messages.clear();
    opened.clear();
    // Holds the last value handed to the mode hook, which proves the save itself switched the mode
    // on.
    bool modeWhenSaved = false;
    const ScopedHook<TemplateEditModeHandler> watch(
        &ProcessHooks::templateEditMode, [&modeWhenSaved](bool on) { modeWhenSaved = on; });
    const std::optional<QString> templateSaved =
        SaveDesignAndOfferOrder(design, folder.filePath(QStringLiteral("GOLD.DST")), registry);
    ASSERT_TRUE(templateSaved);
    EXPECT_EQ(*templateSaved, folder.filePath(QStringLiteral("GOLD.DST")));
    EXPECT_TRUE(modeWhenSaved);
    EXPECT_TRUE(TemplateEditMode());
    EXPECT_EQ(messages, QStringList{"文件保存成功，点击确定上传文件并提交订单"});
    // Every successful save opens the order page exactly once.
    EXPECT_EQ(opened.size(), 1);
}

// The missing parent folders make the write fail, so the result is empty and neither the success
// message nor any page appears.
TEST_F(DesignSavingTest, AFailedSaveOffersNoOrder) {
    const QString unwritable = folder.filePath(QStringLiteral("missing/folder/card"));
    EXPECT_FALSE(SaveDesignAndOfferOrder(design, unwritable, registry));
    EXPECT_FALSE(messages.contains(QStringLiteral("文件保存成功，点击确定上传文件并提交订单")));
    EXPECT_TRUE(opened.isEmpty());
}
