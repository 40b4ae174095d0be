/*
 * Caches template files for a batch. Load asks Read, which looks up the path exactly as given and
 * otherwise calls ReadFile with a canonical key, so each file is read once. A file that could not
 * be read is cached with its problem, so it is not tried again. LoadContent turns the kept content
 * into objects for one card, collecting the messages shown while reading. bytesRead grows only
 * with content that was read, and is checked against byteCap.
 */
#include "carddata/batch/template_cache.h"

#include "base/services/process_hooks.h"
#include "base/services/user_messages.h"
#include "carddata/batch/batch_error.h"
#include "objects/import/design_import.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString kCannotOpen = QStringLiteral("无法打开模板文件");
const QString kNoObjects = QStringLiteral("模板里没有可用的对象");

// One key for every spelling of a file's path: "/x/./t.dst", "/x//t.dst",
// a link to it and a relative path all read the same file.
QString FileKey(const QString& path) {
    // canonicalFilePath is empty for a file that does not exist; the fallback still folds
    // "/x/./t.dst" and "/x//t.dst" into "/x/t.dst".
    const QFileInfo file(path);
    const QString canonical = file.canonicalFilePath();
    return !canonical.isEmpty() ? canonical : QDir::cleanPath(file.absoluteFilePath());
}

} // namespace

TemplateCache::TemplateCache(std::int64_t cap) : byteCap(cap) {}

const TemplateCache::Entry& TemplateCache::Read(const QString& path) {
    const auto asked = entryOfPath.find(path);
    if (asked != entryOfPath.end()) {
        return *asked->second;
    }
    // The pointer to an element of a std::map stays valid when other elements are added, so
    // entryOfPath can hold it.
    const Entry& entry = ReadFile(FileKey(path), path);
    entryOfPath.emplace(path, &entry);
    return entry;
}

const TemplateCache::Entry& TemplateCache::ReadFile(const QString& key, const QString& path) {
    const auto known = entries.find(key);
    if (known != entries.end()) {
        return known->second;
    }
    Entry entry;
    const QByteArray content = ReadDesignContent(path, &entry.problem);
    if (!content.isNull()) {
        bytesRead += content.size();
        // With a cap of 100 and two templates of 60 bytes, reading the second one raises.
        if (bytesRead > byteCap) {
            throw BatchError(BatchTemplatesTooLargeMessage(byteCap));
        }
        entry.content = std::make_shared<const ParsedXml>(content);
    } else if (entry.problem.isEmpty()) {
        entry.problem = kCannotOpen;
    }
    return entries.emplace(key, std::move(entry)).first->second;
}

COrvikDoc::ObjectList TemplateCache::Load(COrvikDoc& card, const QString& path, QString& problem) {
    const Entry& entry = Read(path);
    if (entry.content == nullptr) {
        problem = entry.problem;
        return {};
    }
    return LoadContent(card, entry.content, problem);
}

COrvikDoc::ObjectList TemplateCache::LoadContent(COrvikDoc& card,
                                                 const std::shared_ptr<const ParsedXml>& content,
                                                 QString& problem) {
    QStringList messages;
    COrvikDoc::ObjectList objects;
    {
        // The hook is in place only within this block, so messages during loading go into the list
        // and no longer go there once it ends.
        const ScopedHook<UserMessageHandler> collect(
            &ProcessHooks::userMessage,
            [&messages](const QString& text, MessageIcon) { messages.append(text); });
        objects = LoadObjectsFromContent(card, content);
    }
    // The collected messages become the problem only when no object was loaded; otherwise they are
    // dropped.
    if (objects.empty()) {
        problem = messages.isEmpty() ? kNoObjects : messages.join(QLatin1Char(' '));
    }
    return objects;
}
