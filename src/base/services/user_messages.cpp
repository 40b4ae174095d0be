/*
 * Builds the texts the user reads, in Chinese, and hands messages and yes-or-no questions to the
 * handlers in the current process hooks; without those handlers the text goes to standard error
 * and a question counts as no. File problems become sentences built from the problem's kind, the
 * file's quoted native path and, where given, the system error code. The design budgets quoted in
 * them are read from the settings store when the text is built. Several texts share pieces, so
 * changing one piece changes every message built on it.
 */
#include "base/services/user_messages.h"

#include "base/services/process_hooks.h"
#include "base/services/registry.h"

#include <QDir>
#include <QFileInfo>
#include <QTextStream>

#include <cerrno>
#include <cstring>

namespace {

// The system's reason for errno error, in words the user reads.
QString SystemReason(int error) {
    // Common errno codes get fixed wording, and 0 means no code was recorded; any other code takes
    // the C library's text, decoded from the local 8-bit encoding.
    switch (error) {
    case ENOENT:
        return QStringLiteral("文件不存在");
    case EACCES:
    case EPERM:
        return QStringLiteral("没有访问这个文件的权限");
    case EISDIR:
        return QStringLiteral("这是一个文件夹");
    case EIO:
        return QStringLiteral("读写设备时出错");
    case ENOSPC:
        return QStringLiteral("磁盘已满");
    case EROFS:
        return QStringLiteral("文件系统是只读的");
    case 0:
        return QStringLiteral("原因不明");
    default:
        return QString::fromLocal8Bit(std::strerror(error));
    }
}

// The file's name in quotes; "这个文件" where the reader knows no name.
QString Quoted(const QString& path) {
    // An empty path gives a generic phrase in place of a name; otherwise the path is shown with
    // the platform's separators, backslashes on Windows.
    return path.isEmpty() ? QStringLiteral("这个文件")
                          : QStringLiteral("“%1”").arg(QDir::toNativeSeparators(path));
}

// Which budget the design at path passes, without an ending.
QString PastBudgetText(const FileProblem& problem, const QString& path) {
    const QString file = Quoted(path);
    // The limit shown is the current setting, read through its clamping getter. Kinds other than
    // the three budgets give an empty text, so a question or warning built on it then begins with
    // its own ending.
    switch (problem.kind) {
    case FileFailure::TooManyObjects:
        return QStringLiteral("%1中的对象超过了一个设计允许的 %2 个")
            .arg(file)
            .arg(COrvikRegistry().GetMostDesignObjects());
    case FileFailure::TextTooLong:
        return QStringLiteral("%1中有一段文字超过了允许的 %2 个字符")
            .arg(file)
            .arg(COrvikRegistry().GetMostTextLength());
    case FileFailure::TooManyPixels:
        return QStringLiteral("%1中的图像一共超过了一个设计允许的 %2 百万像素")
            .arg(file)
            .arg(COrvikRegistry().GetMostDesignMegapixels());
    default:
        return QString();
    }
}

} // namespace

void ShowUserMessage(const QString& text, MessageIcon icon) {
    const std::shared_ptr<const ProcessHooks> hooks = CurrentHooks();
    // An installed handler takes over completely, and the icon is used only by it; standard error
    // is written only when no handler is installed.
    if (hooks->userMessage) {
        hooks->userMessage(text, icon);
        return;
    }
    QTextStream(stderr) << text << '\n';
}

bool AskUserYesNo(const QString& text) {
    const std::shared_ptr<const ProcessHooks> hooks = CurrentHooks();
    // With no one to ask, the answer is no, and the question is still written to standard error.
    if (hooks->userQuestion) {
        return hooks->userQuestion(text);
    }
    QTextStream(stderr) << text << '\n';
    return false;
}

QString UserMessageText(int id) {
    // An unknown identifier gives an empty text. The replace-file text keeps a %1 place marker and
    // needs arg with the file name before it is shown.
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
    // One megabyte or more is shown in MB and anything less in KB, both rounded up: 1536 bytes
    // gives (1536 + 1023) / 1024 = 2 KB, 1048577 bytes gives 2 MB, and 0 gives 0 KB.
    if (bytes >= kMegabyte) {
        return QStringLiteral("%1 MB").arg((bytes + kMegabyte - 1) / kMegabyte);
    }
    return QStringLiteral("%1 KB").arg((bytes + kKilobyte - 1) / kKilobyte);
}

} // namespace

QString InfoFileLineTooLongMessage(int line, int limitBytes) {
    // The int byte limit widens to the 64-bit count that SizeText takes, so a limit of 65536 reads
    // as 64 KB.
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
    // The cap goes through SizeText, so a cap of 256 MiB reads as 256 MB.
    return QStringLiteral("信息文件用到的模板解开后一共超过了允许的大小（%1），"
                          "批量生成已停止，没有加入名片。")
        .arg(SizeText(capBytes));
}

QString SpreadsheetUnreadableMessage() {
    return QStringLiteral("表格文件已损坏，或不是 .xlsx、.ods 表格，无法读取。没有生成名片。");
}

QString SpreadsheetTooLargeMessage(std::int64_t capBytes) {
    return QStringLiteral("表格文件解开后超过了允许的大小（%1），无法读取。没有生成名片。")
        .arg(SizeText(capBytes));
}

QString SpreadsheetSheetMissingMessage(const QString& sheet) {
    return QStringLiteral("表格文件中没有名为“%1”的工作表。没有生成名片。").arg(sheet);
}

QString BatchTooManyRecordsMessage(int limitRecords) {
    return QStringLiteral("信息文件的记录太多（一次最多 %1 条），没有生成名片。请把它分成几个文件。")
        .arg(limitRecords);
}

QString BatchWithoutRecordsMessage() {
    return QStringLiteral("信息文件里没有记录（第 3 行起每行一条），没有生成名片。");
}

QString BatchWithoutTemplateMessage() {
    return QStringLiteral("信息文件没有给出模板（“模板”列），当前设计也没有可以用作模板的名片，"
                          "没有生成名片。请在“模板”列写上模板，或者先打开或做好一张名片。");
}

QString FileProblemMessage(const FileProblem& problem, const QString& path) {
    const QString file = Quoted(path);
    // None gives an empty text. CannotOpen adds the quoted file and the system reason to the
    // generic open failure, and LaterVersion reuses the fixed text without the file name. The
    // three budget kinds reuse PastBudgetText and close its sentence.
    switch (problem.kind) {
    case FileFailure::None:
        return QString();
    case FileFailure::CannotOpen:
        return UserMessageText(kMessageCannotOpen) +
               QStringLiteral("\n\n%1：%2。").arg(file, SystemReason(problem.systemError));
    case FileFailure::NotRegularFile:
        return QStringLiteral("无法读取%1：它不是普通文件（而是文件夹、设备或管道）。").arg(file);
    case FileFailure::Empty:
        return QStringLiteral("%1是空文件（0 字节），不是设计文件。").arg(file);
    case FileFailure::NotADesign:
        return QStringLiteral("%1不是设计文件。").arg(file);
    case FileFailure::Damaged:
        return QStringLiteral("%1已损坏或被截断，读不出任何名片。").arg(file);
    case FileFailure::TooLarge:
        return QStringLiteral("%1超过了允许的大小，没有读取。").arg(file);
    case FileFailure::LaterVersion:
        return UserMessageText(kMessageLaterVersion);
    case FileFailure::TooManyObjects:
    case FileFailure::TextTooLong:
    case FileFailure::TooManyPixels:
        return PastBudgetText(problem, path) + QStringLiteral("，没有读取。");
    case FileFailure::DiskFull:
        return QStringLiteral("磁盘已满，%1没有写完。原来的文件没有改变；请腾出空间后再保存。")
            .arg(file);
    case FileFailure::CannotWrite:
        return QStringLiteral("无法写入%1：%2。").arg(file, SystemReason(problem.systemError));
    }
    // Reached only for a kind value outside the listed enumerators, such as one cast from a
    // number.
    return QString();
}

QString DamagedDesignReadInPartMessage(const QString& path, int cardsRead) {
    // This is the shared opening of both damaged-design texts, giving the quoted path and the
    // number of cards read. It ends in a full stop, so each caller appends a sentence of its own.
    return QStringLiteral("%1已损坏或被截断，只读出了其中的一部分（%2 张名片）。")
        .arg(Quoted(path))
        .arg(cardsRead);
}

QString DamagedDesignRecoveredMessage(const QString& path, int cardsRead,
                                      const QString& proposedPath) {
    // Only the file name of the proposed path is shown, not its folder.
    return DamagedDesignReadInPartMessage(path, cardsRead) +
           QStringLiteral("\n读出的部分作为恢复的副本打开，原文件不会被改写；"
                          "保存时请另取文件名（建议“%1”）。")
               .arg(QFileInfo(proposedPath).fileName());
}

QString DamagedDesignRefusedMessage(const QString& path, int cardsRead) {
    // Appended straight after the opening's full stop with no line break, unlike the recovered
    // text.
    return DamagedDesignReadInPartMessage(path, cardsRead) +
           QStringLiteral("没有写入任何文件；要使用读出的部分，请加上 --accept-damaged。");
}

QString OpenPastBudgetQuestion(const FileProblem& problem, const QString& path) {
    return PastBudgetText(problem, path) +
           QStringLiteral("。\n打开它可能要很长时间，并占用很多内存。仍然要打开它吗?");
}

QString PastBudgetRefusedMessage(const FileProblem& problem, const QString& path) {
    // Built on FileProblemMessage, so for the budget kinds the "not read" ending comes before the
    // command-line hint. For any other kind, the hint follows that kind's own message.
    return FileProblemMessage(problem, path) +
           QStringLiteral(
               "要仍然读取它（可能要很长时间，并占用很多内存），请加上 --accept-large。");
}

QString SavedPastBudgetWarning(const FileProblem& problem, const QString& path) {
    // Uses the same budget sentence as the question, closed with a colon and followed by how the
    // program and the command-line tools treat the saved file.
    return PastBudgetText(problem, path) +
           QStringLiteral("：程序打开它时会先询问，命令行工具读取它时要加上 --accept-large。");
}

QString NoCardToPrintProblem() {
    return QStringLiteral("没有可印刷的名片");
}

QString CardLargerThanSheetProblem() {
    return QStringLiteral("名片比纸张大，放不下");
}

QString NoPictureAtScalingProblem() {
    return QStringLiteral("按这个缩放比例，名片的图片是空的");
}

QString StartOptionWithoutFileMessage(const QString& option) {
    return QStringLiteral("%1 后面要写文件名").arg(option);
}

QString UnknownStartOptionMessage(const QString& option) {
    return QStringLiteral("不认识的选项 %1").arg(option);
}

QString RecentFileMissingMessage(const QString& path) {
    return QStringLiteral("%1已不存在，已从最近打开的文件列表中去掉。").arg(Quoted(path));
}

QString ZoomOutOfRangeMessage(int lowestPercent, int highestPercent) {
    // The two arg calls fill %1 and then %2, and the '%' after each is plain text, so 10 and 400
    // show as 10% and 400%.
    return QStringLiteral("缩放比例必须在 %1% 到 %2% 之间。").arg(lowestPercent).arg(highestPercent);
}

QString PreflightTitle() {
    return QStringLiteral("印前检查");
}

QString PreflightSeverityName(int severity) {
    // Severity 0 is an error and 1 a warning; any other number, negative ones included, is named a
    // note.
    switch (severity) {
    case 0:
        return QStringLiteral("错误");
    case 1:
        return QStringLiteral("警告");
    default:
        return QStringLiteral("提示");
    }
}

QString LowPictureResolutionMessage(int ppi, int neededPpi) {
    return QStringLiteral("图片按放置的大小印刷只有 %1 ppi，低于 %2 ppi").arg(ppi).arg(neededPpi);
}

QString RgbPictureMessage(const QString& pressProfile) {
    return QStringLiteral("RGB 图片将通过印刷特性文件 %1 转换为 CMYK").arg(pressProfile);
}

QString SmallTextMessage(double points, double limitPoints) {
    // The measured size is shown to one decimal, and the limit with up to three significant digits
    // and no trailing zeros: 5.96 against 6.0 shows as 6.0 pt against 6 pt.
    return QStringLiteral("文字印刷后只有 %1 pt，小于 %2 pt")
        .arg(points, 0, 'f', 1)
        .arg(limitPoints, 0, 'g', 3);
}

QString HairlineMessage(double millimetres, double limitMillimetres) {
    // Widths take three decimals, so 0.08 shows as 0.080, while a limit of 0.1 stays 0.1.
    return QStringLiteral("线条印刷后只有 %1 mm 粗，细于 %2 mm")
        .arg(millimetres, 0, 'f', 3)
        .arg(limitMillimetres, 0, 'g', 3);
}

QString NearTrimMessage(double millimetres, double limitMillimetres) {
    return QStringLiteral("对象离裁切线只有 %1 mm，安全距离是 %2 mm")
        .arg(millimetres, 0, 'f', 1)
        .arg(limitMillimetres, 0, 'g', 3);
}

QString CutByTrimMessage() {
    return QStringLiteral("对象越过了裁切线，但没有延伸到出血边，裁切后边缘会露白");
}

QString OutsideBleedMessage() {
    return QStringLiteral("对象完全在出血范围以外，不会印出来");
}

QString TotalInkMessage(int percent, int limitPercent) {
    return QStringLiteral("颜色的总墨量是 %1%，超过 %2%").arg(percent).arg(limitPercent);
}

QString MissingFontMessage(const QString& face, const QString& drawnWith) {
    return QStringLiteral("字体“%1”没有安装，将用“%2”代替").arg(face, drawnWith);
}

QString EmptyFieldMessage(const QString& field) {
    return QStringLiteral("个人信息“%1”是空的").arg(field);
}

QString SmallQrModuleMessage(double millimetres, double limitMillimetres) {
    // Module sizes take two decimals, so 0.254 mm shows as 0.25.
    return QStringLiteral("二维码的模块印刷后只有 %1 mm，小于 %2 mm，可能无法扫描")
        .arg(millimetres, 0, 'f', 2)
        .arg(limitMillimetres, 0, 'g', 3);
}

QString QrOverCapacityMessage() {
    return QStringLiteral("二维码的内容超出了它的纠错级别能容纳的长度");
}

QString TextOverflowMessage() {
    return QStringLiteral("文字超出了名片的范围");
}

QString PreflightSummary(int errors, int warnings, int notes) {
    return QStringLiteral("印前检查：%1 个错误，%2 个警告，%3 个提示").arg(errors).arg(warnings).arg(notes);
}

QString PreflightErrorsQuestion(int errors) {
    return QStringLiteral("印前检查发现 %1 个错误，印刷品可能有缺陷。仍然导出吗?").arg(errors);
}

QString LineWidthOutOfRangeMessage(double leastPoints, double mostPoints) {
    // The least width is shown to four decimals and the most with none, so 0.1 and 1000 give
    // 0.1000 and 1000. Both are formatted by number first and then filled in one pass.
    return QStringLiteral("线条宽度必须在 %1 到 %2 磅之间。")
        .arg(QString::number(leastPoints, 'f', 4), QString::number(mostPoints, 'f', 0));
}
