#include "app/startup/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>

bool InstallQtTranslations() {
    // qtbase holds the texts of Qt Core, Gui, Widgets and Print Support: all
    // of Qt that the program shows (Qt Svg has no texts).
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"),
                          QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(translator.get())) {
        return false;
    }
    // The application keeps it, and removes it when it goes.
    translator.release()->setParent(QCoreApplication::instance());
    return true;
}
