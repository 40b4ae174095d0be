/*
 * Runs the start-up download of a linked template: the link is read, the user is asked, the folder
 * is created and the file is fetched. The user is told the result at each end. Only declining the
 * question returns false.
 */
#include "carddata/weblinks/template_link_download.h"

#include "base/services/user_messages.h"
#include "carddata/weblinks/template_link.h"

#include <QDir>
#include <QFileInfo>

bool DownloadLinkedTemplate(const QString& link, const QString& templateFolder,
                            const COrvikRegistry& registry, const DownloadLimits& limits) {
    QString problem;
    const std::optional<TemplateLinkRequest> request = ReadTemplateLink(link, registry, &problem);
    if (!request) {
        ShowUserMessage(problem, MessageIcon::Warning);
        // A refused link is only reported; true lets start-up continue.
        return true;
    }
    const QString& name = request->fileName;
    const QString target = QDir(templateFolder).filePath(name);
    // The question depends on whether a file of that name is already in the folder.
    const QString question = QFileInfo::exists(target)
                                 ? QStringLiteral("模板%1已经存在，是否覆盖?").arg(name)
                                 : QStringLiteral("确定开始下载模板%1?").arg(name);
    if (!AskUserYesNo(question)) {
        return false;
    }
    // mkpath also creates missing parent folders and succeeds when the folder already exists.
    if (!QDir().mkpath(templateFolder)) {
        problem = QStringLiteral("无法建立模板文件夹 %1").arg(templateFolder);
    } else {
        problem = DownloadFile(request->address, target, limits);
    }
    if (problem.isEmpty()) {
        ShowUserMessage(QStringLiteral("模板%1下载完成!").arg(name), MessageIcon::Information);
    } else {
        ShowUserMessage(QStringLiteral("模板%1下载失败: %2").arg(name, problem),
                        MessageIcon::Warning);
    }
    return true;
}
