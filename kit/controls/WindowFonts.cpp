#include "kit/controls/WindowFonts.h"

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

QFont defaultFont()
{
    static const QString family = installed(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    QFont font(family);
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    return font;
}

} // namespace Fonts
