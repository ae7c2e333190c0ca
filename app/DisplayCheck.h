// Refusal of displays the game cannot use.
#pragma once

#include <QSize>
#include <QString>
#include <vector>

namespace DisplayCheck {

inline const QString Caption = QStringLiteral("Неприемлемый режим экрана");

// The messages to show, colour first; empty when the display is usable.
std::vector<QString> Messages(int bitsPerPixel, QSize screen);

} // namespace DisplayCheck
