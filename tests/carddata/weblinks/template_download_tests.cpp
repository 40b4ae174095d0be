/*
 * Tests DownloadLinkedTemplate against a loopback HTTP server standing in for the vendor site. A
 * link is checked, the user is asked, and the body is fetched and written into the template
 * folder, with one message reporting the result. Failure cases check three things: the folder is
 * unchanged byte for byte, the server was or was not reached, and the message gives the reason. A
 * parameterised suite injects write faults at every block of a large download. In the cases shown,
 * Download returns false only when the user declines.
 */
#include "base/services/process_hooks.h"
#include "base/services/user_messages.h"
#include "carddata/template_files.h"
#include "carddata/weblinks/loopback_http_server.h"
#include "carddata/weblinks/template_link_download.h"
#include "carddata/weblinks/vendor_settings.h"
#include "support/failing_writes.h"
#include "ui/template_bar/dlg_temp_list.h"

#include <QListWidget>
#include <QMap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The template folder's files and their bytes.
QMap<QString, QByteArray> FolderContent(const QString& folder) {
    // Hidden files are included, so a leftover partial file from a failed download would show up
    // as a difference.
    QMap<QString, QByteArray> content;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden)) {
        content.insert(name, ReadTestFile(QDir(folder).filePath(name)));
    }
    return content;
}

// A vendor site served on the loopback address over http, a template folder,
// and the user's side: questions answered as the test says and messages
// recorded.
class TemplateDownloadTest : public ::testing::Test {
protected:
    // The server listens on a system-chosen port when it is built; if that failed, every download
    // would fail for the wrong reason.
    void SetUp() override { ASSERT_TRUE(server.IsListening()); }

    QString Link(const QByteArray& path) const {
        return QStringLiteral("qvlt://127.0.0.1:%1%2").arg(server.Port()).arg(QString::fromUtf8(path));
    }
    // A subfolder the fixture does not create: tests that need an old file make it first.
    QString Folder() const { return folder.filePath(QStringLiteral("template")); }
    bool Download(const QString& link, const DownloadLimits& limits = {}) {
        return DownloadLinkedTemplate(link, Folder(), settings.registry, limits);
    }

    LoopbackHttpServer server;
    // Declared after server so it is built after it, because the site needs the listening port.
    const VendorSettings settings{QString::fromLatin1(server.Site()), QStringLiteral("http")};
    QTemporaryDir folder;
    // The reply to every question. Tests set it to false to refuse.
    bool answer = true;
    QStringList questions;
    QStringList messages;
    // Records each question and answers it with the current value of answer.
    const ScopedHook<UserQuestionHandler> asking{&ProcessHooks::userQuestion,
                                                 [this](const QString& text) {
                                                     questions << text;
                                                     return answer;
                                                 }};
    const ScopedHook<UserMessageHandler> recording{
        &ProcessHooks::userMessage, [this](const QString& text, MessageIcon) { messages << text; }};
};

} // namespace

TEST_F(TemplateDownloadTest, ALinkOnTheVendorsSiteDownloadsIntoTheFolderAndTheBarListsIt) {
    const QByteArray gold = TemplateXml(ThumbnailKind::Png, QColor(212, 175, 55), {});
    server.Answer("/templates/gold.dst", {200, "OK", gold, {}, {}});

    // Quotes around a link are stripped before it is read.
    EXPECT_TRUE(Download(QLatin1Char('"') + Link("/templates/gold.dst") + QLatin1Char('"')));
    EXPECT_EQ(questions, QStringList{"确定开始下载模板gold.dst?"});
    EXPECT_EQ(messages, QStringList{"模板gold.dst下载完成!"});
    EXPECT_EQ(FolderContent(Folder()), (QMap<QString, QByteArray>{{"gold.dst", gold}}));
    EXPECT_EQ(server.RequestedPaths(), QList<QByteArray>{"/templates/gold.dst"});

    // The template bar lists the folder's template by its name without the extension.
    CDlgTempList bar(Folder(), [] { return nullptr; }, AppendTemplateObjects);
    ASSERT_EQ(bar.List()->count(), 1);
    EXPECT_EQ(bar.List()->item(0)->text(), QStringLiteral("gold"));

    // A second download asks before it overwrites.
    questions.clear();
    // Refusing the overwrite returns false and sends no request, so the count stays at one.
    answer = false;
    EXPECT_FALSE(Download(Link("/templates/gold.dst")));
    EXPECT_EQ(questions, QStringList{"模板gold.dst已经存在，是否覆盖?"});
    EXPECT_EQ(server.RequestedPaths().size(), 1);
}

TEST_F(TemplateDownloadTest, FailedOrRefusedDownloadsLeaveTheFolderAsItWasAndSaySo) {
    // reachesServer is false where the link must be refused before any request, and reason is text
    // the single message must contain.
    struct Case {
        const char* what;
        QString link;
        HttpAnswer served;
        DownloadLimits limits;
        bool reachesServer;
        QString reason;
    };
    // 5000 bytes, more than the 4096-byte limit of one case.
    const QByteArray body(5000, 'x');
    // "localhost" is refused even though it is the same machine, because the host must match the
    // site's text. An empty declaredLength sends no Content-Length, so the 4096 limit is hit while
    // reading. The 50 MB case declares 52428801 bytes, so it fails on the header alone. A 302
    // redirect is a failure and is not followed.
    const Case cases[] = {
        {"another host", QStringLiteral("qvlt://localhost:%1/t/gold.dst").arg(server.Port()),
         {}, {}, false, "不在供应商网站"},
        {"a name '..'", Link("/t/.."), {}, {}, false, "文件名 \"..\" 无效"},
        {"not found", Link("/t/gold.dst"), {404, "Not Found", "no such template", {}, {}}, {},
         true, "下载失败: 服务器回答 404"},
        {"a server error", Link("/t/gold.dst"), {500, "Internal Server Error", "", {}, {}}, {},
         true, "下载失败: 服务器回答 500"},
        {"a body over the limit", Link("/t/gold.dst"), {200, "OK", body, QByteArray(), {}},
         {4096, 60000}, true, "下载失败: 文件超过 4096 字节"},
        {"a declared length over 50 MB", Link("/t/gold.dst"),
         {200, "OK", body, QByteArray::number(50LL * 1024 * 1024 + 1), {}}, {}, true,
         "下载失败: 文件超过 52428800 字节"},
        {"an empty body", Link("/t/gold.dst"), {200, "OK", "", {}, {}}, {}, true,
         "下载失败: 服务器没有发送文件"},
        {"a redirect to another host", Link("/t/gold.dst"),
         {302, "Found", "",
          {},
          "Location: http://localhost:" + QByteArray::number(server.Port()) + "/t/gold.dst\r\n"},
         {}, true, "下载失败: 服务器回答 302"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server.Answer("/t/gold.dst", c.served);
        // Each case starts from an old gold.dst, so the test can show that a failed download does
        // not replace it.
        ASSERT_TRUE(QDir().mkpath(Folder()));
        const QByteArray old = TemplateXml(ThumbnailKind::Png, Qt::blue, {});
        WriteTestFile(QDir(Folder()).filePath(QStringLiteral("gold.dst")), old);
        const QMap<QString, QByteArray> before = FolderContent(Folder());
        const qsizetype requestsBefore = server.RequestedPaths().size();
        messages.clear();

        // Failures still return true; only a refusal by the user returns false.
        EXPECT_TRUE(Download(c.link, c.limits));
        EXPECT_EQ(FolderContent(Folder()), before);
        // The request count grows only for cases that passed the link checks.
        EXPECT_EQ(server.RequestedPaths().size() > requestsBefore, c.reachesServer);
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].contains(c.reason)) << messages[0].toStdString();
        EXPECT_FALSE(messages[0].contains(QStringLiteral("下载完成!")));
    }
}

TEST_F(TemplateDownloadTest, AHostThatDoesNotAnswerIsADownloadFailure) {
    // The probe server is destroyed when the lambda returns, leaving a port number that nothing in
    // this test listens on.
    const quint16 closedPort = [] {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        return probe.serverPort();
    }();
    const VendorSettings closed(QStringLiteral("http://127.0.0.1:%1").arg(closedPort),
                                QStringLiteral("http"));
    EXPECT_TRUE(DownloadLinkedTemplate(QStringLiteral("qvlt://127.0.0.1:%1/gold.dst").arg(closedPort),
                                       Folder(), closed.registry));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("模板gold.dst下载失败")));
    // Nothing is created, not even the folder; listing a folder that does not exist yields no
    // entries.
    EXPECT_TRUE(FolderContent(Folder()).isEmpty());
}

namespace {

// The shared fixture, run once for each WriteFault in kEveryWriteFault.
class TemplateDownloadFaultTest : public TemplateDownloadTest,
                                  public ::testing::WithParamInterface<WriteFault> {};

TEST_P(TemplateDownloadFaultTest, LeavesThePreviousTemplateAndSaysSo) {
    ASSERT_TRUE(QDir().mkpath(Folder()));
    const QByteArray old = TemplateXml(ThumbnailKind::Png, Qt::blue, {});
    WriteTestFile(QDir(Folder()).filePath(QStringLiteral("gold.dst")), old);
    const QMap<QString, QByteArray> before = FolderContent(Folder());
    // Large enough to arrive in several pieces, each written as it comes.
    const QByteArray served =
        TemplateXml(ThumbnailKind::Png, Qt::green, RectangleElement(QStringLiteral("box")).repeated(4000));
    server.Answer("/t/gold.dst", {200, "OK", served, {}, {}});

    int failedWrites = 0;
    {
        // While it lives, writes into the folder fail at the byte FailingByte picks for this
        // block, in the way the fault names. The scope ends before the folder is compared.
        const FailingWrites failing(
            Folder(), FailingByte(GetParam().block, served.size()), GetParam().fault);
        EXPECT_TRUE(Download(Link("/t/gold.dst")));
        failedWrites = failing.FailedWrites();
    }
    // At least one failed write proves the fault was actually reached during the download.
    EXPECT_GE(failedWrites, 1);
    EXPECT_EQ(FolderContent(Folder()), before);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("模板gold.dst下载失败")))
        << messages[0].toStdString();
}

// Each instance is named after its fault, so a failing block shows in the test name.
INSTANTIATE_TEST_SUITE_P(EveryBlockAndFault, TemplateDownloadFaultTest,
                         ::testing::ValuesIn(kEveryWriteFault),
                         [](const ::testing::TestParamInfo<WriteFault>& test) {
                             return std::string(test.param.name);
                         });

} // namespace
