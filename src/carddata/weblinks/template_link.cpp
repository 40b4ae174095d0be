#include "carddata/weblinks/template_link.h"

#include "base/services/registry.h"

#include <algorithm>

namespace {

// Only these two schemes, compared after lowering the setting's case.
bool IsDownloadScheme(const QString& scheme) {
    return scheme == QLatin1String("https") || scheme == QLatin1String("http");
}

} // namespace

bool IsSafeTemplateFileName(const QString& name) {
    // A leading ':' makes a path one of Qt's built-in resources, not a file.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") ||
        name.startsWith(QLatin1Char(':'))) {
        return false;
    }
    return std::none_of(name.cbegin(), name.cend(), [](QChar c) {
        return c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control;
    });
}

std::optional<TemplateLinkRequest> ReadTemplateLink(const QString& link,
                                                    const COrvikRegistry& registry,
                                                    QString* problem) {
    const QString scheme = registry.GetTemplateDownloadScheme().toLower();
    if (!IsDownloadScheme(scheme)) {
        *problem = QStringLiteral("模板下载方式 \"%1\" 不受支持，模板没有下载.").arg(scheme);
        return std::nullopt;
    }
    QString address = link;
    address.replace(QStringLiteral("qvlt://"), scheme + QStringLiteral("://"));
    while (address.endsWith(QLatin1Char('"'))) {
        address.chop(1);
    }
    while (address.startsWith(QLatin1Char('"'))) {
        address.remove(0, 1);
    }
    const QString fileName = address.mid(address.lastIndexOf(QLatin1Char('/')) + 1);
    const QUrl url(address, QUrl::StrictMode);
    const QUrl site(registry.GetVendorSite());
    // Ports are compared as given: a link with ":443" does not match a site written without a
    // port, since Qt reports -1 for an absent port.
    if (!url.isValid() || url.scheme() != scheme || url.host().isEmpty() ||
        url.host() != site.host() || url.port() != site.port()) {
        *problem = QStringLiteral("模板链接 %1 不在供应商网站 %2 上，模板没有下载.")
                       .arg(link, registry.GetVendorSite());
        return std::nullopt;
    }
    // The host check comes first, so an off-site link is reported as off-site even when its name
    // is also bad.
    if (!IsSafeTemplateFileName(fileName)) {
        *problem = QStringLiteral("模板链接 %1 中的文件名 \"%2\" 无效，模板没有下载.")
                       .arg(link, fileName);
        return std::nullopt;
    }
    return TemplateLinkRequest{url, fileName};
}
