#include "storage/design_format/design_elements.h"

#include <QStringList>

bool IsCardObjectElement(const QString& name) {
    // "LABEL" is written by older versions only; it is kept so that such
    // files lose nothing when saved again.
    static const QStringList names{
        QStringLiteral("GROUP"),    QStringLiteral("BUSSLASH"),  QStringLiteral("TAG"),
        QStringLiteral("BUS"),      QStringLiteral("WIRE"),      QStringLiteral("LINE"),
        QStringLiteral("METAFILE"), QStringLiteral("SYMBOL"),    QStringLiteral("PIN"),
        QStringLiteral("RULER"),    QStringLiteral("RECTANGLE"), QStringLiteral("ELLIPSE"),
        QStringLiteral("TEXT"),     QStringLiteral("BUSNAME"),   QStringLiteral("POLYGON"),
        QStringLiteral("TEXTINFO"), QStringLiteral("MTEXT"),     QStringLiteral("LABEL"),
    };
    return names.contains(name);
}

bool IsGroupMemberElement(const QString& name) {
    return name != QLatin1String("TEXTINFO") && name != QLatin1String("LABEL") &&
           IsCardObjectElement(name);
}
