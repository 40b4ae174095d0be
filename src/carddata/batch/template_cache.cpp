#include "carddata/batch/template_cache.h"

#include "objects/import/design_import.h"
#include "shell/services/user_messages.h"

namespace {

const QString kCannotOpen = QStringLiteral("无法打开模板文件");
const QString kNoObjects = QStringLiteral("模板里没有可用的对象");

} // namespace

const TemplateCache::Entry& TemplateCache::Read(const QString& path) {
    const auto known = entries.find(path);
    if (known != entries.end()) {
        return known->second;
    }
    Entry entry;
    const QByteArray content = ReadDesignContent(path, &entry.problem);
    if (!content.isNull()) {
        entry.content = std::make_shared<const ParsedXml>(content);
    } else if (entry.problem.isEmpty()) {
        entry.problem = kCannotOpen;
    }
    return entries.emplace(path, std::move(entry)).first->second;
}

COrvikDoc::ObjectList TemplateCache::Load(COrvikDoc& card, const QString& path, QString& problem) {
    const Entry& entry = Read(path);
    if (entry.content == nullptr) {
        problem = entry.problem;
        return {};
    }
    QStringList messages;
    COrvikDoc::ObjectList objects;
    {
        const ScopedUserMessageHandler collect(
            [&messages](const QString& text, MessageIcon) { messages.append(text); });
        objects = LoadObjectsFromContent(card, entry.content);
    }
    if (objects.empty()) {
        problem = messages.isEmpty() ? kNoObjects : messages.join(QLatin1Char(' '));
    }
    return objects;
}
