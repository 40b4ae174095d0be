#pragma once

#include <QStringList>

// The template files of the template bar and the page it shows: page p
// holds the file names p×5 to p×5+4 in the order of the folder search.
// The names change only on refresh and the page only through paging, so a
// refresh that leaves fewer templates can leave an empty page until the user
// goes back.
class TemplatePages {
public:
    static constexpr int kPerPage = 5;

    // The names found by a refresh; the page stays where it is.
    void SetFileNames(QStringList names) { fileNames = std::move(names); }
    const QStringList& FileNames() const { return fileNames; }
    int PageIndex() const { return page; }

    // The file names of the current page, in the order of the search.
    QStringList FilesOnPage() const;
    bool CanGoBack() const { return page > 0; }
    // Goes one page back when there is one.
    void GoBack();
    // Goes one page on unless this is the last page (or there are no
    // templates); false then, and the user is shown the vendor's template
    // page instead.
    bool GoForward();

private:
    QStringList fileNames;
    int page = 0;
};
