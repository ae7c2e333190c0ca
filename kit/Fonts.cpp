/*
 * Builds the two fonts with substitute families, sized in pixels so that screen resolution does
 * not scale them.
 */
#include "kit/Fonts.h"

#include <QStringList>

namespace Fonts {

QFont courierNew(int pixelHeight, bool bold)
{
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::TypeWriter);
    // Families are tried in this order; the style hint guides the choice if neither is installed.
    font.setFamilies({QStringLiteral("Courier New"), QStringLiteral("Liberation Mono")});
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    return font;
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
