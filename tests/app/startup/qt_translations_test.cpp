// Qt's own texts after the program's start-up, in a process whose locale is
// "C" (the suite runs with LANG and LC_ALL set so): the interface is Chinese
// whatever the system's locale says.
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <string>

namespace {

// A label or button's text as read, without its mnemonic: "是(&Y)" is "是".
std::string Shown(QString text) {
    return text.remove(QRegularExpression(QStringLiteral("\\(&.\\)")))
        .remove(QLatin1Char('&'))
        .toStdString();
}

} // namespace

TEST(QtTranslations, TheSystemLocaleOfTheseTestsIsNotChinese) {
    EXPECT_EQ(QLocale::system().name(), QStringLiteral("C"));
}

TEST(QtTranslations, AMessageBoxHasChineseStandardButtons) {
    QMessageBox box(QMessageBox::Question, QStringLiteral("Corvessa"), QStringLiteral("保存吗?"),
                    QMessageBox::Ok | QMessageBox::Cancel | QMessageBox::Yes | QMessageBox::No);
    box.show();
    const struct {
        QMessageBox::StandardButton button;
        const char* text;
    } cases[] = {{QMessageBox::Ok, "确定"},
                 {QMessageBox::Cancel, "取消"},
                 {QMessageBox::Yes, "是"},
                 {QMessageBox::No, "否"}};
    for (const auto& c : cases) {
        ASSERT_NE(box.button(c.button), nullptr);
        EXPECT_EQ(Shown(box.button(c.button)->text()), c.text);
    }
}

TEST(QtTranslations, AFileDialogHasChineseLabelsAndButtons) {
    QFileDialog dialog(nullptr, QStringLiteral("打开"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.show();
    const struct {
        const char* label;
        const char* text;
    } labels[] = {{"lookInLabel", "查找范围："},
                  {"fileNameLabel", "文件名称："},
                  {"fileTypeLabel", "文件类型："}};
    for (const auto& c : labels) {
        const auto* label = dialog.findChild<QLabel*>(QString::fromLatin1(c.label));
        ASSERT_NE(label, nullptr) << c.label;
        EXPECT_EQ(Shown(label->text()), c.text) << c.label;
    }
    const auto* buttons = dialog.findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    EXPECT_EQ(Shown(buttons->button(QDialogButtonBox::Open)->text()), "打开");
    EXPECT_EQ(Shown(buttons->button(QDialogButtonBox::Cancel)->text()), "取消");
}

TEST(QtTranslations, ThePrintPreviewHasAChineseTitle) {
    QPrinter printer;
    const QPrintPreviewDialog preview(&printer);
    EXPECT_EQ(preview.windowTitle().toStdString(), "打印预览");
}
