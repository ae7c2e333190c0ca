// Reads rich text (RTF) into a QTextDocument. There is no maintained C++ RTF library, so this is our
// own reader of what word processors write for plain documents: text in a code page, Unicode escapes,
// font and colour tables, character formatting, paragraph indents, spacing and alignment.
#pragma once

#include <QtGlobal>

class QByteArray;
class QTextDocument;

class RtfReader
{
public:
    // Bounds that keep hostile input from using unbounded memory or stack.
    static constexpr int MaxGroupDepth = 100;     // deeper groups share the formatting of this level
    static constexpr int MaxWordLength = 32;      // longer control words are read and ignored
    static constexpr int MaxDigits = 10;          // longer numbers are read and clamped
    static constexpr int MaxTableEntries = 1024;  // fonts and colours beyond this are ignored
    static constexpr int MaxFontNameLength = 128; // font names are cut here
    static constexpr int MaxUnicodeSkip = 16;     // \ucN is clamped to this

    // Replaces the whole content of `document` with the text of `rtf`. Twips are turned into the
    // document's pixels at `dotsPerInch`. Input that is not RTF is shown as plain code page 1251
    // text; broken or truncated RTF is shown as far as it goes. Never throws.
    static void read(const QByteArray& rtf, QTextDocument& document, qreal dotsPerInch = 96.0);
};
