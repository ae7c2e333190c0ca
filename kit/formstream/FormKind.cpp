/*
 * Classifies the kind bytes of a form stream and checks how names are spelled, by plain ASCII
 * tests that do not depend on the locale.
 */
#include "kit/formstream/FormKind.h"

#include <cstring>

bool isFormKind(quint8 byte)
{
    switch (byte) {
    case 0: case 1: case 2: case 3: case 4: case 6: case 7: case 8: case 9: case 12: case 14: case 18:
        return true;
    default:
        return false;
    }
}

const char* formKindName(quint8 byte)
{
    switch (byte) {
    case 0: return "end mark";
    case 1: return "item start";
    case 2: return "8-bit integer";
    case 3: return "16-bit integer";
    case 4: return "32-bit integer";
    case 6: return "string";
    case 7: return "identifier";
    case 8: return "False";
    case 9: return "True";
    case 12: return "long string";
    case 14: return "collection";
    case 18: return "wide text";
    default: return "unknown kind";
    }
}

namespace {
bool isWordStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool isWordChar(char c) { return isWordStart(c) || (c >= '0' && c <= '9'); }

bool equalsNoCase(const char* data, qsizetype size, const char* word)
{
    // The data carries its own size and need not end in a zero, so lengths are compared before any
    // character.
    if (size != qsizetype(std::strlen(word)))
        return false;
    for (qsizetype i = 0; i < size; ++i) {
        // Just the data is folded to lower case; word must be given in lower case already.
        char c = data[i];
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
        if (c != word[i])
            return false;
    }
    return true;
}
} // namespace

FormIntegerType formIntegerTypeIn(std::initializer_list<FormIntegerName> table, const QByteArray& name)
{
    for (const FormIntegerName& entry : table) {
        if (name == entry.name)
            return entry.type;
    }
    return FormIntegerType::Either;
}

bool isFormName(const char* data, qsizetype size)
{
    // A name is stored behind one length byte, hence the limit of 255.
    if (size <= 0 || size > 255)
        return false;
    // True while a word has yet to begin: "A.b" ends with false and passes, "A." ends with true
    // and fails, and "A..b" or "A.1" fails at the character after the dot.
    bool wordStart = true;
    for (qsizetype i = 0; i < size; ++i) {
        const char c = data[i];
        if (wordStart) {
            if (!isWordStart(c))
                return false;
            wordStart = false;
        } else if (c == '.') {
            wordStart = true;
        } else if (!isWordChar(c)) {
            return false;
        }
    }
    return !wordStart;
}

bool isFormIdentifier(const char* data, qsizetype size)
{
    return isFormName(data, size) && !equalsNoCase(data, size, "true") && !equalsNoCase(data, size, "false");
}
