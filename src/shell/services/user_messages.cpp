/*
 * Routes messages and yes/no questions for the user through replaceable handlers kept in
 * function-local statics, and falls back to standard error when no handler is installed. It also
 * supplies the texts of the numbered messages and of the information-file and batch failures. Each
 * setter swaps in a new handler and returns the one it replaced, so a caller can restore it later.
 * The show and ask functions use whichever handler is current when they are called.
 */
#include "shell/services/user_messages.h"

#include <QTextStream>

#include <utility>

namespace {

// A function-local static is built on first use, so a message can be shown before or during other
// static setup; an empty std::function means no handler is installed.
UserMessageHandler& CurrentHandler() {
    static UserMessageHandler handler;
    return handler;
}

UserQuestionHandler& CurrentQuestionHandler() {
    static UserQuestionHandler handler;
    return handler;
}

} // namespace

void ShowUserMessage(const QString& text, MessageIcon icon) {
    const UserMessageHandler& handler = CurrentHandler();
    if (handler) {
        handler(text, icon);
        return;
    }
    // With no handler the text goes to stderr, for example in tests or before a window exists, so
    // it is not lost.
    QTextStream(stderr) << text << '\n';
}

UserMessageHandler SetUserMessageHandler(UserMessageHandler handler) {
    // std::exchange installs the new handler and returns the old one, the pair a scoped restorer
    // needs to put it back.
    return std::exchange(CurrentHandler(), std::move(handler));
}

bool AskUserYesNo(const QString& text) {
    const UserQuestionHandler& handler = CurrentQuestionHandler();
    if (handler) {
        return handler(text);
    }
    QTextStream(stderr) << text << '\n';
    // With nobody to ask, the answer is no, so a question on its own never confirms a step.
    return false;
}

UserQuestionHandler SetUserQuestionHandler(UserQuestionHandler handler) {
    return std::exchange(CurrentQuestionHandler(), std::move(handler));
}

QString UserMessageText(int id) {
    // An id with no case here gives an empty QString.
    switch (id) {
    case kMessageCannotOpen:
        return QStringLiteral("无法打开选定的文档,请检查文件名和路径名然后再重试.");
    case kMessageNotSaved:
        return QStringLiteral("设计没有被保存. 请检查文件名和路径名，然后重试.");
    case kMessageLaterVersion:
        return QStringLiteral(
            "已选的设计是芮朔印刷后来的版本.  你必须用芮朔印刷后来的版本去载入到这个设计.");
    case kMessageNotAutosaved:
        return QStringLiteral("这个设计没有被自动保存.");
    case kMessageNotFound:
        return QStringLiteral("没有找到字符串.");
    case kMessageDeleteCard:
        return QStringLiteral("你确定要删除这张名片吗?\n警告:这个不能撤销.");
    case kMessageReplaceFile:
        // The %1 is left open for the caller to fill with arg.
        return QStringLiteral("“%1”已经存在。要替换它吗?");
    case kMessageCurvesOverDesign:
        return QStringLiteral("转曲文件不能写在设计本身上：转曲以后文字不能再编辑。请另选一个文件名。");
    case kMessageCommandFailed:
        return QStringLiteral("刚才的操作出错，没有完成。修改过的设计已经写入自动保存副本；"
                              "请检查设计并保存。");
    default:
        return QString();
    }
}

namespace {

// Sizes in whole MB (rounded up) or KB, as a user reads them.
QString SizeText(std::int64_t bytes) {
    constexpr std::int64_t kKilobyte = 1024;
    constexpr std::int64_t kMegabyte = 1024 * kKilobyte;
    if (bytes >= kMegabyte) {
        // Both branches round up: 1572864 bytes (1.5 MB) gives (1572864 + 1048575) / 1048576 = 2,
        // shown as "2 MB", and 1500 bytes gives (1500 + 1023) / 1024 = 2, shown as "2 KB".
        return QStringLiteral("%1 MB").arg((bytes + kMegabyte - 1) / kMegabyte);
    }
    return QStringLiteral("%1 KB").arg((bytes + kKilobyte - 1) / kKilobyte);
}

} // namespace

QString InfoFileLineTooLongMessage(int line, int limitBytes) {
    return QStringLiteral("信息文件第 %1 行太长（一行最多 %2），无法读取。没有生成名片。")
        .arg(line)
        .arg(SizeText(limitBytes));
}

QString InfoFileTooManyColumnsMessage(int line, int limitColumns) {
    return QStringLiteral("信息文件第 %1 行的列数太多（最多 %2 列），无法读取。没有生成名片。")
        .arg(line)
        .arg(limitColumns);
}

QString BatchTemplatesTooLargeMessage(std::int64_t capBytes) {
    return QStringLiteral("信息文件用到的模板解开后一共超过了允许的大小（%1），"
                          "批量生成已停止，没有加入名片。")
        .arg(SizeText(capBytes));
}

QString BatchWithoutRecordsMessage() {
    return QStringLiteral("信息文件里没有记录（第 3 行起每行一条），没有生成名片。");
}

QString BatchWithoutTemplateMessage() {
    return QStringLiteral("信息文件没有给出模板（“模板”列），当前设计也没有可以用作模板的名片，"
                          "没有生成名片。请在“模板”列写上模板，或者先打开或做好一张名片。");
}
