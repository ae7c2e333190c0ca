// Value kinds of the binary form stream: the byte that starts every value.
#pragma once

#include <QtGlobal>

// Only these kinds exist in our streams; any other byte where a kind is due is an error.
enum class FormKind : quint8 {
    End = 0,         // end of a property list, an item, a collection or the owned objects
    ItemStart = 1,   // a collection item (no index is written)
    Int8 = 2,        // signed, 1 byte
    Int16 = 3,       // signed, 2 bytes
    Int32 = 4,       // signed 4 bytes; also unsigned 32-bit values as their bit pattern
    String = 6,      // length byte, then code page 1251 bytes
    Identifier = 7,  // length byte, then a bare word (enumeration name, component reference)
    False = 8,
    True = 9,
    LongString = 12, // 32-bit length, then code page 1251 bytes
    Collection = 14, // items, each ItemStart + stored values + End, then End
    WideText = 18,   // 32-bit count of UTF-16 units, then the units: text with a character 1251 lacks
};

// Nesting of objects and collections that a stream or a text may have; deeper data is refused.
constexpr int FormMaxNesting = 64;

bool isFormKind(quint8 byte);

// The type of an integer value, known by its name for the components' own values (mSeconds and
// SleepPerPixel are unsigned; Tag, Level, StateIndex, Left... signed). Either: a name we do not
// know; such a value is signed unless it was written as kind 4 in a pattern a smaller kind holds.
enum class FormIntegerType { Either, Signed, Unsigned };
FormIntegerType formIntegerType(const char* name, qsizetype size);
// Readable name of a kind for messages ("32-bit integer"); "unknown kind" for others.
const char* formKindName(quint8 byte);

// A name in the stream (class, object, value name): words of letters, digits and '_' joined by dots.
bool isFormName(const char* data, qsizetype size);
// An identifier value: a name that does not read as a boolean (True/False in any case).
bool isFormIdentifier(const char* data, qsizetype size);
