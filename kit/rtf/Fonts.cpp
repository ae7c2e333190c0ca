/*
 * Builds the program's fonts and works out which families to try for a font named in a document.
 * The two fixed fonts list a Liberation face after the Windows one, so Qt can fall back to it, and
 * are sized in pixels, so their size doesn't follow the screen's resolution. rtfFamilies returns
 * names in order of preference.
 */
#include "kit/rtf/Fonts.h"

#include <QStringList>

namespace Fonts {

QFont courierNew(int pixelHeight, bool bold)
{
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::TypeWriter);
    font.setFamilies({QStringLiteral("Courier New"), QStringLiteral("Liberation Mono")});
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    return font;
}

QStringList rtfFamilies(const QString& name, QFont::StyleHint hint)
{
    // "Arial Cyr", "Times New Roman CE"...: the same face with another character set
    QString base = name.trimmed();
    // The leading space keeps a name that merely ends in these letters whole; one suffix at most
    // is cut.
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
    // The full name comes first, then the shortened one, then the hint's face: "Foo Cyr" with a
    // Serif hint gives "Foo Cyr", "Foo", "Liberation Serif".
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

QFont defaultFont()
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans")});
    font.setPixelSize(11);
    return font;
}

} // namespace Fonts
