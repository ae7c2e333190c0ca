// Refusal of displays the game cannot use.
#pragma once

#include <QSize>
#include <QString>

#include <memory>
#include <utility>
#include <vector>

class QMessageBox;
class QScreen;

namespace DisplayCheck {

inline const QString Caption = QStringLiteral("Неприемлемый режим экрана");

// The messages to show, colour first; empty when the display is usable.
std::vector<QString> Messages(int bitsPerPixel, QSize screen);

// Bits per pixel of a depth given the server's (depth, bits per pixel) pixmap formats; the
// depth itself when no format lists it.
int BitsPerPixel(int depth, const std::vector<std::pair<int, int>>& pixmapFormats);

// Bits per pixel of the screen: on X, of the root depth's pixmap format; elsewhere Qt's depth.
int ScreenBitsPerPixel(const QScreen* screen);

// The refusal box: critical icon, the caption, the message and one "ОК" button.
std::unique_ptr<QMessageBox> RefusalBox(const QString& message);

// Shows the refusal box modally; the message also goes to standard error, where it can be read
// even if the box cannot be drawn on this screen.
void Refuse(const QString& message);

} // namespace DisplayCheck
