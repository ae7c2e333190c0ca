// Code page 1251 (Cyrillic), the byte encoding of the form stream's strings.
#pragma once

#include <QByteArray>
#include <QString>

namespace Cp1251 {

// Every byte maps to one character; 0x98, which the code page leaves undefined, maps to U+0098,
// so that a text read and written again keeps the byte.
QString decode(const QByteArray& bytes);
char16_t character(unsigned char byte);
// The 1251 bytes of text; false when some character has no byte (bytes is then unspecified).
bool encode(const QString& text, QByteArray* bytes);

} // namespace Cp1251
