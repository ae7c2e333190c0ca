// Value kinds of the binary form stream: the byte that starts every value.
#pragma once

#include <QByteArray>

#include <initializer_list>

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

// The type of an integer value. The stream does not tell it: the component that stores the value
// knows it by the value's name. Either: a name the typing does not know, or no typing given; such
// a value is signed unless it was written as kind 4 in a pattern a smaller kind holds.
enum class FormIntegerType { Either, Signed, Unsigned };
// The components' integer types by value name, given to the readers by their caller; none (null)
// takes every integer as Either.
using FormIntegerTyping = FormIntegerType (*)(const QByteArray& name);
// A typing's table: the names it knows and their types.
struct FormIntegerName {
    const char* name;
    FormIntegerType type;
};
// The type the table gives the name; Either when the table does not have it.
FormIntegerType formIntegerTypeIn(std::initializer_list<FormIntegerName> table, const QByteArray& name);
// Readable name of a kind for messages ("32-bit integer"); "unknown kind" for others.
const char* formKindName(quint8 byte);

// A name in the stream (class, object, value name): words of letters, digits and '_' joined by dots.
bool isFormName(const char* data, qsizetype size);
// An identifier value: a name that does not read as a boolean (True/False in any case).
bool isFormIdentifier(const char* data, qsizetype size);
