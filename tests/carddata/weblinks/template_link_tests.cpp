/*
 * Tests ReadTemplateLink and IsSafeTemplateFileName. ReadTemplateLink turns a qvlt link into an
 * address on the vendor's site, using the configured scheme, plus a file name; otherwise it
 * refuses and fills in a problem text. Links to other hosts, ports or schemes are refused, and so
 * are file names that would leave the template folder or name a built-in resource.
 */
#include "carddata/weblinks/template_link.h"
#include "carddata/weblinks/vendor_settings.h"

#include <gtest/gtest.h>

TEST(TemplateLink, OnlyLinksToTheVendorsHostWithASafeNameAreFollowed) {
    // scheme is the download scheme put into the registry for this case.
    struct Case {
        QString link;
        QString scheme;
        QString address; // empty: refused
        QString fileName;
    };
    const QString site = QStringLiteral("https://www.corvessa.example");
    // The host is compared without regard to case, and the address comes out in lower case. The
    // qvlt scheme is replaced by the configured one. Query text stays in the name, and "%2e%2e" is
    // not decoded, so it is never "..". A user-info prefix, a longer host ending, an explicit port
    // and an "ftp" setting are all refused.
    const Case cases[] = {
        {"qvlt://www.corvessa.example/t/gold.dst", "https",
         "https://www.corvessa.example/t/gold.dst", "gold.dst"},
        {"\"qvlt://www.corvessa.example/t/gold.dst\"", "https",
         "https://www.corvessa.example/t/gold.dst", "gold.dst"},
        {"qvlt://www.corvessa.example/t/gold.dst", "http",
         "http://www.corvessa.example/t/gold.dst", "gold.dst"},
        {"qvlt://WWW.Corvessa.example/gold.dst", "https", "https://www.corvessa.example/gold.dst",
         "gold.dst"},
        // A query stays in the name, and the name is not decoded.
        {"qvlt://www.corvessa.example/get/gold.dst?v=2", "https",
         "https://www.corvessa.example/get/gold.dst?v=2", "gold.dst?v=2"},
        {"qvlt://www.corvessa.example/t/%2e%2e.dst", "https",
         "https://www.corvessa.example/t/%2e%2e.dst", "%2e%2e.dst"},
        // Other hosts, ports and schemes.
        {"qvlt://evil.example/t/gold.dst", "https", {}, {}},
        {"qvlt://www.corvessa.example@evil.example/gold.dst", "https", {}, {}},
        {"qvlt://www.corvessa.example.evil.example/gold.dst", "https", {}, {}},
        {"qvlt://www.corvessa.example:8443/gold.dst", "https", {}, {}},
        {"file:///etc/gold.dst", "https", {}, {}},
        {"qvlt://www.corvessa.example/t/gold.dst", "ftp", {}, {}},
        // Names that would leave the template folder or mean nothing.
        {"qvlt://www.corvessa.example/t/..", "https", {}, {}},
        {"qvlt://www.corvessa.example/t/.", "https", {}, {}},
        {"qvlt://www.corvessa.example/t/", "https", {}, {}},
        {"qvlt://www.corvessa.example/t/..\\..\\gold.dst", "https", {}, {}},
        // A name beginning with ':' would be taken for one of the program's
        // built-in resources, not a file of the folder (found by fuzzing).
        {"\"qvlt://www.corvessa.example/templates/gold.dqvlt://w:/:\"", "https", {}, {}},
        {"qvlt://www.corvessa.example/t/:gold.dst", "https", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link.toStdString() + " over " + c.scheme.toStdString());
        // The registry is cleared at the end of each pass, so each case reads only its own scheme.
        const VendorSettings settings(site, c.scheme);
        QString problem;
        const std::optional<TemplateLinkRequest> request =
            ReadTemplateLink(c.link, settings.registry, &problem);
        // Every refusal must give a problem text containing a fixed phrase, which the download
        // message then carries.
        if (c.address.isEmpty()) {
            EXPECT_FALSE(request);
            EXPECT_FALSE(problem.isEmpty());
            EXPECT_TRUE(problem.contains(QStringLiteral("没有下载")));
        } else {
            ASSERT_TRUE(request) << problem.toStdString();
            EXPECT_EQ(request->address, QUrl(c.address));
            EXPECT_EQ(request->fileName, c.fileName);
        }
    }
}

TEST(TemplateLink, FileNamesWithControlCharactersOrSeparatorsAreUnsafe) {
    // Refused: an empty name, "." or "..", either kind of slash, control characters below space
    // and 0x7f, and a leading ':'.
    const QString unsafe[] = {"", ".", "..", "a/b.dst", "a\\b.dst", QStringLiteral("a\x01.dst"),
                              QStringLiteral("a\n.dst"), QString(QChar(0x7f)) + ".dst", ":",
                              ":gold.dst"};
    for (const QString& name : unsafe) {
        EXPECT_FALSE(IsSafeTemplateFileName(name)) << name.toStdString();
    }
    // Dots are refused only as the whole name "." or "..". Non-ASCII letters and a ':' after the
    // first character are accepted.
    for (const QString& name : {QStringLiteral("gold.dst"), QStringLiteral("..gold.dst"),
                                QStringLiteral("金色名片.dst"), QStringLiteral("..."),
                                QStringLiteral("gold:2.dst")}) {
        EXPECT_TRUE(IsSafeTemplateFileName(name)) << name.toStdString();
    }
}
