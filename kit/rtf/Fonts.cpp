/*
 * Turns a font name into a list of families in order of preference. Well-known faces give their
 * Liberation counterpart first and the name without its suffix second; other names stay first and
 * get a Liberation face last, if the hint calls for one.
 */
#include "kit/rtf/Fonts.h"

#include <QStringList>

namespace Fonts {

QStringList rtfFamilies(const QString& name, QFont::StyleHint hint)
{
    // "Arial Cyr", "Times New Roman CE"...: the same face with another character set
    QString base = name.trimmed();
    // At most one suffix is cut, whatever its case: "arial cyr" becomes "arial" and then matches
    // Arial.
    for (const char* suffix : {" Cyr", " CE", " Greek", " Tur", " Baltic"}) {
        const QString s = QString::fromLatin1(suffix);
        if (base.endsWith(s, Qt::CaseInsensitive)) {
            base.chop(s.size());
            break;
        }
    }
    const auto is = [&base](const char* face) { return base.compare(QLatin1String(face), Qt::CaseInsensitive) == 0; };
    if (is("Arial") || is("Helvetica") || is("MS Sans Serif"))
        return {QStringLiteral("Liberation Sans"), base};
    if (is("Times New Roman") || is("Times"))
        return {QStringLiteral("Liberation Serif"), base};
    if (is("Courier New") || is("Courier"))
        return {QStringLiteral("Liberation Mono"), base};
    // With a serif hint, "Foo Cyr" gives "Foo Cyr", "Foo", "Liberation Serif".
    QStringList families{name.trimmed()};
    if (base != families.front())
        families.append(base);
    switch (hint) {
    case QFont::SansSerif:
        families.append(QStringLiteral("Liberation Sans"));
        break;
    case QFont::Serif:
        families.append(QStringLiteral("Liberation Serif"));
        break;
    case QFont::TypeWriter:
        families.append(QStringLiteral("Liberation Mono"));
        break;
    default:
        break;
    }
    return families;
}

} // namespace Fonts
