/*
 * Passes URLs to the installed opener, or writes them to standard error and reports failure.
 */
#include "base/services/url_opener.h"

#include "base/services/process_hooks.h"

#include <QTextStream>

bool OpenUrl(const QUrl& url) {
    const std::shared_ptr<const ProcessHooks> hooks = CurrentHooks();
    if (hooks->urlOpener) {
        return hooks->urlOpener(url);
    }
    QTextStream(stderr) << "open " << url.toString() << '\n';
    return false;
}
