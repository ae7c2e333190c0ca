#include "kit/rtf/Fonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace Fonts {

namespace {

// The face itself where it is installed, else its metric-compatible substitute. One family, not
// a list: Qt asks fontconfig for a whole fallback list (a sort of every installed font) for each
// family a font names beyond its first, and for a first family that is not installed; with one
// family present, fallbacks are looked up only for a character the face lacks.
QString installed(const QString& face, const QString& substitute)
{
    return QFontDatabase::families().contains(face, Qt::CaseInsensitive) ? face : substitute;
}

} // namespace

QFont courierNew(int pixelHeight, bool bold)
{
    static const QString family = installed(QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"));
    QFont font(family);
    font.setStyleHint(QFont::TypeWriter);
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    return font;
}

QStringList rtfFamilies(const QString& name, QFont::StyleHint hint)
{
    // "Arial Cyr", "Times New Roman CE"...: the same face with another character set
    QString base = name.trimmed();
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
    static const QString family = installed(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    QFont font(family);
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    return font;
}

} // namespace Fonts
