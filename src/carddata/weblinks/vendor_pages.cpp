#include "carddata/weblinks/vendor_pages.h"

#include "base/services/registry.h"

namespace {

// The site with a path and query of its own; a site written with a closing
// '/' gives no doubled one.
QUrl PageOnSite(const COrvikRegistry& registry, const QString& pathAndQuery) {
    QString site = registry.GetVendorSite();
    while (site.endsWith(QLatin1Char('/'))) {
        site.chop(1);
    }
    return QUrl(site + pathAndQuery);
}

} // namespace

QUrl VendorHomePage(const COrvikRegistry& registry) {
    return PageOnSite(registry, QStringLiteral("/"));
}

QUrl VendorTemplatePage(const COrvikRegistry& registry) {
    return PageOnSite(registry, QStringLiteral("/template.php?from=client"));
}

QUrl VendorOrderPage(const COrvikRegistry& registry) {
    return PageOnSite(registry, QStringLiteral("/chanpin2.php?id=10"));
}
