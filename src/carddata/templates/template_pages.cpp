/*
 * Splits the template list into pages of kPerPage names and moves between them.
 */
#include "carddata/templates/template_pages.h"

QStringList TemplatePages::FilesOnPage() const {
    // mid() past the end gives an empty list, so a page beyond the names shows nothing.
    return fileNames.mid(static_cast<qsizetype>(page) * kPerPage, kPerPage);
}

void TemplatePages::GoBack() {
    if (page > 0) {
        --page;
    }
}

bool TemplatePages::GoForward() {
    const auto count = static_cast<int>(fileNames.size());
    // Rounds up. 12 names make 3 pages, so lastPage is 2. With no names lastPage is -1, and page 0
    // cannot go on.
    const int lastPage = (count + kPerPage - 1) / kPerPage - 1;
    if (page >= lastPage) {
        return false;
    }
    ++page;
    return true;
}
