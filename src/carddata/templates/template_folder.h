#pragma once

#include <QString>
#include <QStringList>

// The template files of the template folder ("*.dst"), by name.
QStringList FindTemplateFiles(const QString& folder);

// The file of a template shown under name (its file name without ".dst").
QString TemplateFilePath(const QString& folder, const QString& name);

// The question before a template is deleted.
inline constexpr char16_t kDeleteTemplateQuestion[] = u"确定要删除这个模板吗?";

// Deletes a template file; one that cannot be deleted is reported. Returns
// whether the file was deleted.
bool RemoveTemplateFile(const QString& path);
