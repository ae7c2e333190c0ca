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
std::vector<QString> messages(int bitsPerPixel, QSize screen);

// The screen's size in device pixels (Qt's logical size times its scale).
QSize devicePixels(const QScreen& screen);

// Bits per pixel of a depth given the server's (depth, bits per pixel) pixmap formats; the
// depth itself when no format lists it.
int bitsPerPixel(int depth, const std::vector<std::pair<int, int>>& pixmapFormats);

// Bits per pixel of the screen: on X, of the root depth's pixmap format; elsewhere Qt's depth.
int screenBitsPerPixel(const QScreen* screen);

// The refusal box: critical icon, the caption, the message and one "ОК" button.
std::unique_ptr<QMessageBox> refusalBox(const QString& message);

// Shows the refusal box modally; the message also goes to standard error. The box closes by
// itself when the program is asked to end meanwhile (a logout, a kill).
void refuse(const QString& message);

// Refuses with each message in turn, none after the program has been asked to end; then asks
// it to end. False when there is no message.
bool refuseAll(const std::vector<QString>& messages);

} // namespace DisplayCheck
