/*
 * Converts form objects to an indented text and back, and through them the binary stream.
 * TextWriter walks the object tree and appends lines; in the other direction Tokenizer cuts the
 * text into tokens on demand and Parser builds the tree by recursive descent. The two sides depend
 * on each other's conventions: how strings are split and escaped, when a character code counts as
 * Unicode, and the mark "wide" must match for a value to keep its type on the way back. The
 * variant with line marks pairs the parser's lines with the writer's offsets, so that later errors
 * in the binary can name a text line.
 */
#include "kit/formstream/FormText.h"

#include "kit/formstream/Cp1251.h"
#include "kit/formstream/FormKind.h"
#include "kit/formstream/FormReader.h"
#include "kit/formstream/FormStreamError.h"
#include "kit/formstream/FormWriter.h"

#include <QString>

#include <deque>
#include <limits>
#include <string>
#include <vector>

namespace FormText {

namespace {

// ---- writing ----

constexpr int SegmentLength = 64;

bool isPrintable(char16_t u) { return u >= 32 && u < 127; }

// The quoted pieces of a string, split into segments of about SegmentLength characters.
std::vector<QByteArray> stringSegments(const std::vector<char16_t>& units, bool wide)
{
    // Printable ASCII goes inside quotes and everything else becomes a decimal code after '#', so
    // the output is plain ASCII whatever the string holds. A tab between two letters gives
    // 'a'#9'b'.
    std::vector<QByteArray> segments;
    QByteArray cur;
    bool inQuote = false;
    auto closeQuote = [&] {
        if (inQuote) {
            cur += '\'';
            inQuote = false;
        }
    };
    for (char16_t u : units) {
        // Tested before a unit is added, so a segment may run a little past the limit. A hundred
        // letters give a first segment of a quote and 63 letters, closed at 65 characters, and a
        // second one with the other 37.
        if (cur.size() >= SegmentLength) {
            closeQuote();
            segments.push_back(cur);
            cur.clear();
        }
        if (isPrintable(u)) {
            if (!inQuote) {
                cur += '\'';
                inQuote = true;
            }
            cur += char(u);
            // A quote inside the string is doubled, which is how the tokenizer tells it from the
            // closing one: it's becomes 'it''s'.
            if (u == '\'')
                cur += '\'';
        } else {
            closeQuote();
            QByteArray code = QByteArray::number(int(u));
            // Four digits tell the tokenizer that the code is a UTF-16 unit and not a byte: unit
            // 233 is written #0233, byte 233 is written #233.
            if (wide)
                code = code.rightJustified(4, '0');
            cur += '#' + code;
        }
    }
    closeQuote();
    // An empty string still needs a token after the '=', so it is written as a pair of quotes.
    if (cur.isEmpty() && segments.empty())
        cur = "''";
    if (!cur.isEmpty())
        segments.push_back(cur);
    return segments;
}

void checkName(const QByteArray& name, bool mayBeEmpty)
{
    // Names are written without quotes or escapes, so one that breaks the rules could not be read
    // back as the same name.
    if ((mayBeEmpty && name.isEmpty()) || isFormName(name.constData(), name.size()))
        return;
    throw FormStreamError("form text: '" + name.left(300).toStdString() + "' is not a valid name");
}

void checkLevel(int level)
{
    if (level > FormMaxNesting)
        throw FormStreamError("form text: nesting deeper than " + std::to_string(FormMaxNesting) + " levels");
}

class TextWriter
{
public:
    QByteArray out;

    void object(const FormObject& o, int indent, int level)
    {
        checkLevel(level);
        checkName(o.className, false);
        checkName(o.name, true);
        // The name comes first and the class after the colon; a single word is the class of an
        // unnamed object.
        line(indent, "object " + (o.name.isEmpty() ? o.className : o.name + ": " + o.className));
        properties(o.properties, indent + 2, level);
        for (const FormObject& child : o.children)
            object(child, indent + 2, level + 1);
        line(indent, "end");
    }

private:
    void line(int indent, const QByteArray& text)
    {
        out += QByteArray(indent, ' ') + text + '\n';
    }

    void properties(const FormProperties& props, int indent, int level)
    {
        for (const auto& [name, value] : props) {
            checkName(name, false);
            property(name, value, indent, level);
        }
    }

    void property(const QByteArray& name, const FormValue& v, int indent, int level)
    {
        const QByteArray head = name + " =";
        switch (v.type) {
        case FormValue::Type::Integer:
            // The same 32 bits print as 4294967295 or -1 depending on the flag, and the reading
            // side rebuilds the flag from the size of the number.
            line(indent, head + ' '
                     + (v.isUnsigned ? QByteArray::number(quint32(v.integer)) : QByteArray::number(v.integer)));
            return;
        case FormValue::Type::Boolean:
            line(indent, head + (v.boolean ? " True" : " False"));
            return;
        case FormValue::Type::Identifier:
            // An identifier spelled True or False would come back as a boolean, so it is refused
            // here.
            if (!isFormIdentifier(v.bytes.constData(), v.bytes.size()))
                throw FormStreamError("form text: '" + v.bytes.left(300).toStdString() + "' is not a valid identifier");
            line(indent, head + ' ' + v.bytes);
            return;
        case FormValue::Type::Bytes:
            // The bytes are widened as unsigned: 0xC0 must become 192, where a signed char would
            // turn it into 0xFFC0.
            string(head, std::vector<char16_t>(reinterpret_cast<const unsigned char*>(v.bytes.constData()),
                                                reinterpret_cast<const unsigned char*>(v.bytes.constData()) + v.bytes.size()),
                   false, indent);
            return;
        case FormValue::Type::Text: {
            QByteArray bytes;
            const bool fits = Cp1251::encode(v.text, &bytes);
            if (fits && !v.wide) {  // written as 1251 bytes, so shown as them
                // Goes back through the Bytes case, so the recursion is one step deep.
                property(name, FormValue::fromBytes(bytes), indent, level);
                return;
            }
            // wide text that 1251 could hold keeps its kind through the mark "wide"
            string(fits ? head + " wide" : head, std::vector<char16_t>(v.text.utf16(), v.text.utf16() + v.text.size()),
                   true, indent);
            return;
        }
        case FormValue::Type::Collection:
            checkLevel(level + 1);
            // An empty collection has no last item whose end could carry the closing '>', so it
            // gets a form of its own.
            if (v.items.empty()) {
                line(indent, head + " <>");
                return;
            }
            line(indent, head + " <");
            for (size_t i = 0; i < v.items.size(); ++i) {
                line(indent + 2, "item");
                properties(v.items[i], indent + 4, level + 1);
                // The '>' that closes the collection is joined to the last item's end; the
                // tokenizer still reads it as a symbol of its own.
                line(indent + 2, i + 1 == v.items.size() ? "end>" : "end");
            }
            return;
        }
    }

    void string(const QByteArray& head, const std::vector<char16_t>& units, bool wide, int indent)
    {
        const std::vector<QByteArray> segments = stringSegments(units, wide);
        // A single segment stays on the line of the name. Several go on lines of their own below
        // it, joined by '+', which the parser needs to take them as one value.
        if (segments.size() == 1) {
            line(indent, head + ' ' + segments.front());
            return;
        }
        line(indent, head);
        for (size_t i = 0; i < segments.size(); ++i)
            line(indent + 2, i + 1 == segments.size() ? segments[i] : segments[i] + " +");
    }
};

// ---- reading ----

struct Token {
    // A token made by default is an End token; next returns it unchanged when the text has run
    // out.
    enum Type { Word, Number, String, Symbol, End } type = End;
    int line = 1;
    QByteArray text;               // Word, Number (digits with sign), Symbol
    std::vector<char16_t> units;   // String
    bool wide = false;             // String holds Unicode text
};

bool isWordStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isWordChar(char c) { return isWordStart(c) || isDigit(c); }

bool isKeyword(const Token& t, const char* word)
{
    // Keywords match in any case, so "END" closes an object just as "end" does.
    return t.type == Token::Word && t.text.compare(QByteArray(word), Qt::CaseInsensitive) == 0;
}

class Tokenizer
{
public:
    explicit Tokenizer(const QByteArray& text) : m_text(text)
    {
        // A UTF-8 byte order mark is passed over; further on, the same bytes outside quotes would
        // be an unexpected byte.
        if (m_text.startsWith("\xEF\xBB\xBF"))
            m_pos = 3;
    }

    // The next token; at the end of the text an End token, again on every call.
    Token next()
    {
        skipSpace();
        Token t;
        // Set after the blanks are skipped. No token can span a line break, so this is the line of
        // the whole token.
        t.line = m_line;
        if (m_pos >= m_text.size())
            return t;
        const char c = m_text[m_pos];
        if (isWordStart(c)) {
            // A '-' counts as a sign when a digit follows directly; standing alone it is an
            // unexpected character.
            word(t);
        } else if (isDigit(c) || (c == '-' && m_pos + 1 < m_text.size() && isDigit(m_text[m_pos + 1]))) {
            number(t);
        } else if (c == '\'' || c == '#') {
            string(t);
        } else if (c == '=' || c == ':' || c == '<' || c == '>' || c == '+') {
            t.type = Token::Symbol;
            t.text = QByteArray(1, c);
            ++m_pos;
        } else {
            fail(unexpected(c));
        }
        return t;
    }

private:
    [[noreturn]] void fail(const std::string& what) const { throw FormStreamError::onLine("form text: " + what, m_line); }

    static std::string unexpected(char c)
    {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 32 && b < 127)
            return std::string("unexpected character '") + c + "'";
        return "unexpected byte " + std::to_string(b);
    }

    void skipSpace()
    {
        while (m_pos < m_text.size()) {
            const char c = m_text[m_pos];
            if (c == '\n')
                ++m_line;
            else if (c != ' ' && c != '\t' && c != '\r')
                return;
            ++m_pos;
        }
    }

    void word(Token& t)
    {
        const qsizetype start = m_pos;
        for (;;) {
            while (m_pos < m_text.size() && isWordChar(m_text[m_pos]))
                ++m_pos;
            // A dot belongs to the word when another word begins right after it, so Docs.Main is
            // one token. In "Docs." the word stops before the dot, and the next call fails on it.
            if (m_pos + 1 < m_text.size() && m_text[m_pos] == '.' && isWordStart(m_text[m_pos + 1]))
                ++m_pos;
            else
                break;
        }
        t.type = Token::Word;
        t.text = m_text.mid(start, m_pos - start);
        // The binary stream stores a name's length in one byte, so a longer one is refused here,
        // where its line is still known.
        if (t.text.size() > 255)
            fail("a name longer than 255 characters");
    }

    void number(Token& t)
    {
        const qsizetype start = m_pos;
        if (m_text[m_pos] == '-')
            ++m_pos;
        while (m_pos < m_text.size() && isDigit(m_text[m_pos]))
            ++m_pos;
        t.type = Token::Number;
        t.text = m_text.mid(start, m_pos - start);
        // Without this test 12ab would split into the number 12 and the word ab, and the error
        // would come later and be harder to understand.
        if (m_pos < m_text.size() && isWordChar(m_text[m_pos]))
            fail("a number runs into '" + std::string(1, m_text[m_pos]) + "'");
    }

    void string(Token& t)
    {
        t.type = Token::String;
        // Pieces that touch form one token: 'a'#13'b' gives three units. A blank between them ends
        // the token, and the parser then asks for '+'.
        while (m_pos < m_text.size()) {
            const char c = m_text[m_pos];
            if (c == '\'')
                quoted(t);
            else if (c == '#')
                code(t);
            else
                break;
        }
    }

    void quoted(Token& t)
    {
        ++m_pos;
        for (;;) {
            // A string has to close on its own line, so a forgotten quote is reported there and
            // does not swallow the text that follows.
            if (m_pos >= m_text.size() || m_text[m_pos] == '\n' || m_text[m_pos] == '\r')
                fail("unterminated string");
            const auto b = static_cast<unsigned char>(m_text[m_pos]);
            if (b == '\'') {
                if (m_pos + 1 < m_text.size() && m_text[m_pos + 1] == '\'') {
                    t.units.push_back(u'\'');
                    m_pos += 2;
                    continue;
                }
                ++m_pos;
                return;
            }
            if (b < 32 || b == 127)
                fail("control character " + std::to_string(b) + " in a string; write it as #" + std::to_string(b));
            if (b < 128) {
                t.units.push_back(b);
                ++m_pos;
                continue;
            }
            // Bytes from 128 up are taken as UTF-8, and one such character makes the whole string
            // Unicode text.
            utf8(t);
        }
    }

    // One UTF-8 sequence inside quotes: Unicode text from here on.
    void utf8(Token& t)
    {
        const auto at = [&](qsizetype i) { return static_cast<unsigned char>(m_text[i]); };
        const unsigned char b = at(m_pos);
        int extra;
        char32_t cp;
        char32_t min;
        // The lead byte gives the count of bytes to follow, its own payload bits and the smallest
        // code point that needs this length. For D0 96 the payload is 0x10, and the second byte
        // adds 0x16 to make U+0416.
        if (b >= 0xC2 && b <= 0xDF) { extra = 1; cp = b & 0x1F; min = 0x80; }
        else if (b >= 0xE0 && b <= 0xEF) { extra = 2; cp = b & 0x0F; min = 0x800; }
        else if (b >= 0xF0 && b <= 0xF4) { extra = 3; cp = b & 0x07; min = 0x10000; }
        else fail("invalid UTF-8 in a string");
        // m_pos + extra is the last byte of the sequence and must still lie in the text.
        if (m_pos + extra >= m_text.size())
            fail("invalid UTF-8 in a string");
        for (int i = 1; i <= extra; ++i) {
            const unsigned char n = at(m_pos + i);
            if ((n & 0xC0) != 0x80)
                fail("invalid UTF-8 in a string");
            cp = (cp << 6) | (n & 0x3F);
        }
        // Refuses a code point written in more bytes than it needs, one above the Unicode range,
        // and a surrogate half, which has no place in UTF-8.
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            fail("invalid UTF-8 in a string");
        m_pos += extra + 1;
        // Units are UTF-16, so a code point beyond 0xFFFF takes a surrogate pair: U+1F600 leaves
        // 0xF600, whose upper bits give D83D and lower ten bits DE00.
        if (cp >= 0x10000) {
            t.units.push_back(char16_t(0xD800 + ((cp - 0x10000) >> 10)));
            t.units.push_back(char16_t(0xDC00 + ((cp - 0x10000) & 0x3FF)));
        } else {
            t.units.push_back(char16_t(cp));
        }
        t.wide = true;
    }

    void code(Token& t)
    {
        ++m_pos;
        const qsizetype start = m_pos;
        quint32 value = 0;
        while (m_pos < m_text.size() && isDigit(m_text[m_pos])) {
            value = value * 10 + quint32(m_text[m_pos] - '0');
            // Tested after each digit, so value stays far below the 32-bit limit however many
            // digits follow.
            if (value > 0xFFFF)
                fail("character code above 65535");
            ++m_pos;
        }
        const qsizetype digits = m_pos - start;
        if (digits == 0)
            fail("expected a character code after '#'");
        // Mirrors the writer's padding: #233 is a byte, while #0233 and #300 are Unicode units.
        if (digits >= 4 || value > 255)
            t.wide = true;
        t.units.push_back(char16_t(value));
    }

    // Held by reference, so the text must outlive the tokenizer and the parser that contains it.
    const QByteArray& m_text;
    qsizetype m_pos = 0;
    int m_line = 1;
};

// Tokens are read as the parser asks for them, at most two ahead: memory follows what has been
// parsed, not the length of the text, and an error stops reading where it is found.
class Parser
{
public:
    // With lines, the line of each object, value, item and end mark, in the order the writer
    // writes them.
    Parser(const QByteArray& text, FormIntegerTyping typing, std::vector<int>* lines = nullptr)
        : m_tokenizer(text), m_lines(lines), m_typing(typing)
    {
    }

    FormObject form()
    {
        if (!isKeyword(peek(), "object"))
            fail(peek(), "expected 'object'");
        advance();
        FormObject root = object(0);
        if (peek().type != Token::End)
            fail(peek(), "expected the end of the text after the last 'end'");
        return root;
    }

private:
    // References stay valid until the token is passed (a deque keeps its elements in place).
    const Token& peek(size_t ahead = 0)
    {
        // Tokens are fetched here on demand, so a tokenizer error shows up when the parser first
        // looks at the faulty token.
        while (m_ahead.size() <= ahead)
            m_ahead.push_back(m_tokenizer.next());
        return m_ahead[ahead];
    }
    void advance()
    {
        // Makes sure that a token is there to drop, since pop_front on an empty deque is
        // undefined.
        peek();
        m_ahead.pop_front();
    }
    Token take()
    {
        peek();
        Token t = std::move(m_ahead.front());
        m_ahead.pop_front();
        return t;
    }
    void mark(const Token& t)
    {
        if (m_lines)
            m_lines->push_back(t.line);
    }
    static bool isSymbol(const Token& t, char c) { return t.type == Token::Symbol && t.text[0] == c; }
    // Looks at two tokens because the keywords are not reserved: "end = 5" stores a value named
    // end. For this reason callers test for a value line before they test for a keyword.
    bool startsValueLine() { return peek().type == Token::Word && isSymbol(peek(1), '='); }

    static std::string describe(const Token& t)
    {
        switch (t.type) {
        case Token::Word: return "'" + t.text.left(40).toStdString() + "'";
        case Token::Number: return "number " + t.text.left(40).toStdString();
        case Token::String: return "a string";
        case Token::Symbol: return "'" + t.text.toStdString() + "'";
        case Token::End: break;
        }
        return "the end of the text";
    }

    [[noreturn]] static void fail(const Token& t, const std::string& what)
    {
        throw FormStreamError::onLine("form text: " + what + ", found " + describe(t), t.line);
    }

    static void enterLevel(const Token& t, int level)
    {
        if (level > FormMaxNesting)
            throw FormStreamError::onLine("form text: nesting deeper than " + std::to_string(FormMaxNesting) + " levels", t.line);
    }

    QByteArray word(const char* what)
    {
        if (peek().type != Token::Word)
            fail(peek(), std::string("expected ") + what);
        return take().text;
    }

    FormObject object(int level)
    {
        enterLevel(peek(), level);
        // The word "object" has been passed already, so the line marked is that of the class or
        // object name.
        mark(peek());
        FormObject o;
        const QByteArray first = word("a class or object name");
        if (isSymbol(peek(), ':')) {
            advance();
            o.name = first;
            o.className = word("a class name");
        } else {
            o.className = first;
        }
        for (;;) {
            const Token& t = peek();
            if (startsValueLine()) {
                // In the binary form the values end before the first owned object starts, so a
                // value after one has no place to go.
                if (!o.children.empty())
                    fail(t, "values must come before the owned objects");
                valueLine(o.properties, level);
            } else if (isKeyword(t, "object")) {
                // The text does not write the end of the values, but the stream has a mark there.
                // It takes the line of the first owned object.
                if (o.children.empty())
                    mark(t);  // the end of the values
                advance();
                o.children.push_back(object(level + 1));
            } else if (isKeyword(t, "end")) {
                // With no owned objects a single "end" stands for two end marks in the stream,
                // that of the values and that of the object, so its line is marked twice.
                if (o.children.empty())
                    mark(t);
                mark(t);
                advance();
                return o;
            } else {
                fail(t, "expected 'Name = value', 'object' or 'end'");
            }
        }
    }

    void valueLine(FormProperties& props, int level)
    {
        mark(peek());
        QByteArray name = take().text;
        advance();  // '='
        // value() consumes the number, so a copy is kept to give the range errors below their line
        // and digits.
        const Token at = peek().type == Token::Number ? peek() : Token();
        FormValue v = value(level);
        if (m_typing && v.type == FormValue::Type::Integer) {
            switch (m_typing(name)) {
            case FormIntegerType::Signed:
                // integer() sets the flag for numbers above 2147483647 and for no others, so here
                // it means that the number does not fit a signed type.
                if (v.isUnsigned)
                    fail(at, name.toStdString() + " is signed: an integer outside -2147483648..2147483647");
                break;
            case FormIntegerType::Unsigned:
                if (!v.isUnsigned && v.integer < 0)
                    fail(at, name.toStdString() + " is unsigned: an integer outside 0..4294967295");
                // A small number such as 5 comes from integer() as signed; the name decides that
                // it is not.
                v.isUnsigned = true;
                break;
            case FormIntegerType::Either:
                break;
            }
        }
        props.emplace_back(std::move(name), std::move(v));
    }

    FormValue value(int level)
    {
        switch (peek().type) {
        case Token::Number: return integer(take());
        case Token::String: return string();
        case Token::Word: {
            // The word is a mark just when a string follows; otherwise "wide" is an ordinary
            // identifier value.
            if (isKeyword(peek(), "wide") && peek(1).type == Token::String) {
                advance();
                FormValue text = string();
                if (text.type == FormValue::Type::Bytes)  // only 1-byte codes: the characters they are in 1251
                    text = FormValue::fromText(Cp1251::decode(text.bytes));
                // Set last, because the flag is what makes the writer print the mark again for a
                // text that 1251 could hold.
                text.wide = true;
                return text;
            }
            const Token t = take();
            if (isKeyword(t, "true"))
                return FormValue::fromBoolean(true);
            if (isKeyword(t, "false"))
                return FormValue::fromBoolean(false);
            return FormValue::fromIdentifier(t.text);
        }
        case Token::Symbol:
            if (isSymbol(peek(), '<'))
                return collection(level);
            break;
        case Token::End:
            break;
        }
        fail(peek(), "expected a value");
    }

    static FormValue integer(const Token& t)
    {
        const bool negative = t.text.startsWith('-');
        qint64 v = 0;
        for (qsizetype i = negative ? 1 : 0; i < t.text.size(); ++i) {
            v = v * 10 + (t.text[i] - '0');
            // Tested inside the loop, so a long run of digits fails before it can overflow the
            // 64-bit sum.
            if (v > qint64(std::numeric_limits<quint32>::max()))
                fail(t, "an integer outside -2147483648..4294967295");
        }
        if (negative)
            v = -v;
        // Catches the negative side: -2147483648 passes, while -3000000000 gets through the loop
        // and fails here.
        if (v < std::numeric_limits<qint32>::min())
            fail(t, "an integer outside -2147483648..4294967295");
        // Numbers from 2147483648 up to 4294967295 fit 32 bits just as unsigned values, so the
        // size alone sets the flag; 2147483647 stays signed.
        if (v > std::numeric_limits<qint32>::max())
            return FormValue::fromUnsigned(quint32(v));
        return FormValue::fromInteger(qint32(v));
    }

    FormValue string()
    {
        std::vector<char16_t> units;
        bool wide = false;
        for (;;) {
            const Token t = take();
            units.insert(units.end(), t.units.begin(), t.units.end());
            // One Unicode piece makes the whole value Unicode. A code such as #200 in another
            // piece then means U+00C8 and not the character that byte has in 1251.
            wide = wide || t.wide;
            if (!isSymbol(peek(), '+'))
                break;
            advance();
            if (peek().type != Token::String)
                fail(peek(), "expected a string after '+'");
        }
        if (wide)
            return FormValue::fromText(QString(reinterpret_cast<const QChar*>(units.data()), qsizetype(units.size())));
        QByteArray bytes(qsizetype(units.size()), Qt::Uninitialized);
        // Without a wide piece each unit is at most 255, as quoted characters are below 128 and
        // larger codes set the flag, so the cast to a byte loses nothing.
        for (size_t i = 0; i < units.size(); ++i)
            bytes[qsizetype(i)] = char(units[i]);
        return FormValue::fromBytes(bytes);
    }

    FormValue collection(int level)
    {
        // Counts levels as the text writer and the stream reader do, so the same depth is refused
        // in both directions.
        enterLevel(peek(), level + 1);
        advance();
        std::vector<FormProperties> items;
        for (;;) {
            const Token& t = peek();
            if (isSymbol(t, '>')) {
                // The '>' stands for the collection's end mark, and each item's "end" below for
                // the item's own.
                mark(t);
                advance();
                return FormValue::fromItems(std::move(items));
            }
            // "item =" would be a value line, which cannot stand directly in a collection, so it
            // is reported here.
            if (!isKeyword(t, "item") || isSymbol(peek(1), '='))
                fail(t, "expected 'item' or '>'");
            mark(t);
            advance();
            FormProperties props;
            for (;;) {
                const Token& u = peek();
                if (startsValueLine()) {
                    valueLine(props, level + 1);
                } else if (isKeyword(u, "end")) {
                    mark(u);
                    advance();
                    break;
                } else {
                    fail(u, "expected 'Name = value' or 'end'");
                }
            }
            items.push_back(std::move(props));
        }
    }

    Tokenizer m_tokenizer;
    std::deque<Token> m_ahead;
    // May be null, in which case mark() does nothing.
    std::vector<int>* m_lines;
    FormIntegerTyping m_typing;
};

} // namespace

QByteArray formObjectToText(const FormObject& root)
{
    TextWriter w;
    w.object(root, 0, 0);
    return w.out;
}

FormObject formObjectFromText(const QByteArray& text, FormIntegerTyping typing)
{
    return Parser(text, typing).form();
}

QByteArray formBinaryToText(const QByteArray& binary, FormIntegerTyping typing)
{
    // Goes through the object tree, so the binary is fully checked before a line of text is
    // written.
    return formObjectToText(FormReader::readForm(binary, typing));
}

QByteArray formTextToBinary(const QByteArray& text, FormIntegerTyping typing)
{
    return FormWriter::writeForm(formObjectFromText(text, typing));
}

QByteArray formTextToBinary(const QByteArray& text, FormLines* lines, FormIntegerTyping typing)
{
    std::vector<int> textLines;
    const FormObject root = Parser(text, typing, &textLines).form();
    std::vector<qsizetype> offsets;
    QByteArray binary = FormWriter::writeForm(root, &offsets);
    // Cleared first, so lines left from an earlier call cannot remain. A FormReader given an empty
    // list names byte offsets instead.
    lines->clear();
    // both name the parts in the same order; should they ever differ, no line is better than a wrong one
    if (offsets.size() == textLines.size()) {
        lines->reserve(offsets.size());
        for (size_t i = 0; i < offsets.size(); ++i)
            lines->emplace_back(offsets[i], textLines[i]);
    }
    return binary;
}

} // namespace FormText
