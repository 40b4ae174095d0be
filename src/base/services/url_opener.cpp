#include "base/services/url_opener.h"

#include <QTextStream>

#include <utility>

namespace {

UrlOpener& CurrentOpener() {
    static UrlOpener opener;
    return opener;
}

} // namespace

bool OpenUrl(const QUrl& url) {
    if (const UrlOpener& opener = CurrentOpener()) {
        return opener(url);
    }
    QTextStream(stderr) << "open " << url.toString() << '\n';
    return false;
}

UrlOpener SetUrlOpener(UrlOpener opener) {
    return std::exchange(CurrentOpener(), std::move(opener));
}
