/*
 * Fills a QTextDocument from RTF bytes, or from plain text when the data does not begin as RTF.
 * Parser goes through the bytes once: step() sends braces to the group stack, backslashes to the
 * control words and the rest to textChar(), which routes characters by the current destination.
 * Visible text gathers in m_pending until flush() writes it with the formats on top of the stack,
 * so it has to be flushed before a character format changes. Fonts and colours are looked up at
 * that moment, so their tables must come before the text that uses them.
 */
#include "kit/rtf/RtfReader.h"

#include "kit/rtf/Fonts.h"
#include "kit/formstream/Cp1251.h"

// Qt
#include <QByteArray>
#include <QColor>
#include <QHash>
#include <QStringDecoder>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextFrameFormat>

// std
#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

namespace {

// The system code page of the program's Russian setting, used when the text names none.
constexpr int DefaultCodePage = 1251;

// The code page a font's character set implies, or 0 when it implies none.
int codePageOfCharset(int charset)
{
    // The -1 of a font that named no character set ends in default too, which leaves decodeByte()
    // with the document's own code page.
    switch (charset) {
    case 0: return 1252;
    case 204: return 1251;
    case 238: return 1250;
    case 161: return 1253;
    case 162: return 1254;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    default: return 0;
    }
}

// Where characters go: the document, a font's name, the colour table (which looks only at
// semicolons) or nowhere. A nested group inherits the destination with the copied state, so a
// skipped group hides the groups inside it as well.
enum class Destination { Text, FontTable, ColourTable, Skip };

// Character formatting as the control words have left it. A nested group starts from a copy, and
// its changes are gone when it closes.
struct CharState
{
    int font = -1;       // -1: the default font
    int halfPoints = 0;  // 0: the document's own size
    int colour = 0;      // index into the colour table, 0: automatic
    int background = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    bool hidden = false;
};

// Formatting of a whole block. It is applied when text is written and again when the paragraph
// ends, so the values in force last win.
struct ParaState
{
    int leftIndent = 0; // twips
    int rightIndent = 0;
    int firstIndent = 0;
    int spaceBefore = 0;
    int spaceAfter = 0;
    Qt::Alignment alignment = Qt::AlignLeft;
};

struct GroupState
{
    CharState ch;
    ParaState para;
    Destination destination = Destination::Text;
    int unicodeSkip = 1;
};

struct FontDef
{
    QString name;
    int charset = -1;
    QFont::StyleHint hint = QFont::AnyStyle;
};

// Destinations whose content is never shown.
bool isSkippedDestination(const QByteArray& word)
{
    static const char* const Skipped[] = {
        "info", "stylesheet", "pict", "header", "headerl", "headerr", "headerf", "footer", "footerl", "footerr",
        "footerf", "footnote", "fldinst", "object", "objdata", "themedata", "colorschememapping", "latentstyles",
        "datastore", "listtable", "listoverridetable", "rsidtbl", "generator", "filetbl", "revtbl", "xe", "tc",
        "nonshppict", "shp", "pntxta", "pntxtb", "xmlnstbl", "mmathPr", "userprops", "docvar", "bkmkstart",
        "bkmkend", "template", "printim", "comment", "author", "title", "subject", "operator", "keywords",
    };
    for (const char* s : Skipped)
        if (word == s)
            return true;
    return false;
}

// Reads one document through a cursor of its own. run() is for a single call: position, stack and
// tables are not reset.
class Parser
{
public:
    // An inch has 1440 twips, so at 96 dots per inch an indent of 720 twips becomes 48 pixels.
    Parser(const QByteArray& data, QTextDocument& document, qreal dotsPerInch)
        : m_data(data)
        , m_cursor(&document)
        , m_pixelsPerTwip(dotsPerInch / 1440.0)
    {
        m_stack.reserve(RtfReader::MaxGroupDepth);
    }

    void run()
    {
        // This first state stands for the outer group, whose brace is consumed here and not by
        // openGroup(). Its closing brace therefore finds a stack of one, which ends the parse.
        m_stack.push_back(GroupState{});
        // the outer group: "{\rtf..." opens it
        if (m_pos < m_data.size() && m_data[m_pos] == '{')
            ++m_pos;
        while (m_pos < m_data.size() && !m_done)
            step();
        finish();
    }

private:
    GroupState& state() { return m_stack.back(); }

    void step()
    {
        const unsigned char c = static_cast<unsigned char>(m_data[m_pos++]);
        switch (c) {
        case '{':
            openGroup();
            return;
        case '}':
            closeGroup();
            return;
        case '\\':
            controlSequence();
            return;
        // Raw line ends only lay out the source; paragraphs come from words such as \par or from
        // an escaped line end.
        case '\r':
        case '\n':
            return;
        case '\t':
            textChar(u'\t', false);
            return;
        default:
            if (c < 0x20)
                return;
            if (c < 0x80)
                textChar(QChar(c), true);
            else
                textChar(decodeByte(c), true);
            return;
        }
    }

    void openGroup()
    {
        m_skip = 0;
        m_starred = false;
        m_groupStart = true;
        if (static_cast<int>(m_stack.size()) < RtfReader::MaxGroupDepth) {
            flush();
            m_stack.push_back(m_stack.back());
        } else {
            ++m_overflow;
        }
    }

    void closeGroup()
    {
        m_skip = 0;
        m_starred = false;
        m_groupStart = false;
        // Closing braces first pay off the groups that were only counted; otherwise they would pop
        // states that belong to groups further out.
        if (m_overflow > 0) {
            --m_overflow;
            return;
        }
        // Must come before the pop, since flush() takes its formats from the top of the stack.
        flush();
        // Kept before the pop, which brings back the enclosing group's destination.
        const Destination leaving = state().destination;
        if (m_stack.size() <= 1) {
            m_done = true; // the outer group has closed: what follows is not part of the document
            return;
        }
        m_stack.pop_back();
        if (leaving == Destination::FontTable)
            commitFont(); // a font entry may end with its group instead of a semicolon
    }

    // Reads what follows a backslash.
    void controlSequence()
    {
        if (m_pos >= m_data.size())
            return;
        const char c = m_data[m_pos];
        if (isLetter(c)) {
            controlWord();
            return;
        }
        ++m_pos;
        const bool wasGroupStart = m_groupStart;
        m_groupStart = false;
        switch (c) {
        case '\'': {
            int value = 0;
            int digits = 0;
            // The loop stops at the end of the data or at the first byte that is no hex digit.
            // \'e0 gives 14 * 16 + 0 = 224, which is then decoded like a raw byte.
            while (digits < 2 && m_pos < m_data.size() && hexValue(m_data[m_pos]) >= 0) {
                value = value * 16 + hexValue(m_data[m_pos]);
                ++m_pos;
                ++digits;
            }
            if (digits == 2) // a cut escape shows nothing
                textChar(decodeByte(static_cast<unsigned char>(value)), true);
            return;
        }
        case '\\':
        case '{':
        case '}':
            textChar(QChar(c), true);
            return;
        case '~':
            textChar(QChar(0x00A0), true);
            return;
        case '-':
            textChar(QChar(0x00AD), true);
            return;
        case '_':
            textChar(QChar(0x2011), true);
            return;
        case '*':
            m_starred = true;
            // \* is only a prefix: the word after it must still count as the group's first, so the
            // flag cleared above is put back.
            m_groupStart = wasGroupStart;
            return;
        case '\r':
        case '\n':
            if (!skipOne())
                paragraph();
            return;
        default:
            // An unknown control symbol shows nothing but still counts as one fallback character.
            skipOne();
            return;
        }
    }

    // Reads the letters, an optional signed number and one closing space, then decides what
    // becomes of the word. The order of the tests matters: \bin comes before the tests of
    // destination and fallback, because its raw bytes may contain braces and backslashes that must
    // not be read as RTF even in a skipped group.
    void controlWord()
    {
        QByteArray word;
        bool tooLong = false;
        while (m_pos < m_data.size() && isLetter(m_data[m_pos])) {
            // Letters past the bound are still consumed, so that they do not turn up as text; the
            // whole word is then ignored.
            if (word.size() < RtfReader::MaxWordLength)
                word.append(m_data[m_pos]);
            else
                tooLong = true;
            ++m_pos;
        }
        bool hasValue = false;
        qint64 value = 0;
        bool negative = false;
        // A minus belongs to the word only when a digit follows. In "\b-x" it stays in the data
        // and is shown as text.
        if (m_pos + 1 < m_data.size() && m_data[m_pos] == '-' && isDigit(m_data[m_pos + 1])) {
            negative = true;
            ++m_pos;
        }
        int digits = 0;
        while (m_pos < m_data.size() && isDigit(m_data[m_pos])) {
            // Further digits are consumed but not added, which bounds the number and keeps the
            // rest out of the text.
            if (digits < RtfReader::MaxDigits)
                value = value * 10 + (m_data[m_pos] - '0');
            ++digits;
            ++m_pos;
            hasValue = true;
        }
        // Only one space ends the word; a second one is text.
        if (m_pos < m_data.size() && m_data[m_pos] == ' ')
            ++m_pos;
        // Both bounds fit the int that apply() takes.
        value = std::clamp<qint64>(negative ? -value : value, -2147483647LL, 2147483647LL);

        // Both flags hold for one word. They are copied and cleared ahead of the early returns, so
        // none of these leaves them set for the next word.
        const bool groupStart = m_groupStart;
        const bool starred = m_starred;
        m_groupStart = false;
        m_starred = false;
        if (tooLong)
            return;
        if (word == "bin") {
            // binary data: skipped by its length, whatever the destination
            const qint64 length = std::clamp<qint64>(value, 0, m_data.size() - m_pos);
            // The clamp keeps a negative length at 0 and a too large one at the bytes left, so
            // m_pos cannot pass the end.
            m_pos += static_cast<qsizetype>(length);
            return;
        }
        if (state().destination == Destination::Skip)
            return;
        if (skipOne())
            return;
        // The change is made in the group's own state, so its closing brace brings the old
        // destination back. After \* the group is skipped whatever its word, even one that apply()
        // knows.
        if (groupStart && (starred || isSkippedDestination(word))) {
            flush();
            state().destination = Destination::Skip;
            return;
        }
        // A \* that is not at the start of a group drops just the word after it.
        if (starred)
            return;
        apply(word, hasValue, static_cast<int>(value));
    }

    void apply(const QByteArray& w, bool hasValue, int v)
    {
        GroupState& s = state();
        // \b and \b1 switch on, \b0 switches off.
        const bool on = !hasValue || v != 0;
        if (w == "uc") {
            s.unicodeSkip = std::clamp(v, 0, RtfReader::MaxUnicodeSkip);
            return;
        }
        if (w == "u") {
            if (!hasValue)
                return;
            // The number is a signed 16-bit one, so upper codes come as negatives: -4064 + 65536 =
            // 61472, which is 0xF020. Positive values up to 65535 are taken as they are, and
            // whatever lies outside becomes the replacement character.
            int unit = v < 0 ? v + 65536 : v;
            if (unit < 0 || unit > 0xFFFF)
                unit = 0xFFFD;
            textChar(QChar(static_cast<char16_t>(unit)), false);
            m_skip = s.unicodeSkip;
            return;
        }
        if (s.destination == Destination::FontTable) {
            fontTableWord(w, v);
            return;
        }
        if (s.destination == Destination::ColourTable) {
            if (w == "red")
                m_red = std::clamp(v, 0, 255);
            else if (w == "green")
                m_green = std::clamp(v, 0, 255);
            else if (w == "blue")
                m_blue = std::clamp(v, 0, 255);
            // Tells a colour from an empty entry: "\red0\green0\blue0;" is black, while a bare ";"
            // is stored as an invalid QColor and means automatic.
            m_colourSet = true;
            return;
        }

        // document and destinations
        if (w == "fonttbl") {
            flush();
            s.destination = Destination::FontTable;
            m_fontDef = FontDef{};
            m_fontId = -1;
        } else if (w == "colortbl") {
            flush();
            s.destination = Destination::ColourTable;
            // A second colour table replaces the first, whereas a second font table adds to the
            // fonts already read.
            m_colours.clear();
            m_colourSet = false;
            m_red = m_green = m_blue = 0;
        } else if (w == "ansicpg") {
            m_codePage = v;
        } else if (w == "deff") {
            m_defaultFont = v;
        }
        // breaks and special characters
        else if (w == "par" || w == "sect" || w == "page" || w == "row") {
            // Tables are flattened: a row ends as a paragraph and a cell ends with a tab.
            paragraph();
        } else if (w == "line") {
            appendText(QChar(QChar::LineSeparator));
        } else if (w == "tab" || w == "cell") {
            appendText(QChar(u'\t'));
        } else if (w == "emdash") {
            appendText(QChar(0x2014));
        } else if (w == "endash") {
            appendText(QChar(0x2013));
        } else if (w == "bullet") {
            appendText(QChar(0x2022));
        } else if (w == "lquote") {
            appendText(QChar(0x2018));
        } else if (w == "rquote") {
            appendText(QChar(0x2019));
        } else if (w == "ldblquote") {
            appendText(QChar(0x201C));
        } else if (w == "rdblquote") {
            appendText(QChar(0x201D));
        } else if (w == "emspace" || w == "enspace" || w == "qmspace") {
            appendText(QChar(u' '));
        }
        // character formatting
        else if (w == "plain") {
            flush();
            s.ch = CharState{};
            // 24 half-points are 12 points; the 0 of a new CharState would mean the document's own
            // size.
            s.ch.halfPoints = 24;
        } else if (w == "b") {
            flush();
            s.ch.bold = on;
        } else if (w == "i") {
            flush();
            s.ch.italic = on;
        } else if (w == "ul" || w == "uld" || w == "uldb" || w == "ulw" || w == "uldash" || w == "ulth"
                   || w == "ulwave") {
            flush();
            s.ch.underline = on;
        } else if (w == "ulnone") {
            flush();
            s.ch.underline = false;
        } else if (w == "strike") {
            flush();
            s.ch.strike = on;
        } else if (w == "v") {
            flush();
            s.ch.hidden = on;
        } else if (w == "f") {
            flush();
            s.ch.font = std::max(v, 0);
        } else if (w == "fs") {
            flush();
            // Zero, negative or missing sizes become 12 points; others are kept between 1 and 500
            // points.
            s.ch.halfPoints = v <= 0 ? 24 : std::clamp(v, 2, 1000);
        } else if (w == "cf") {
            flush();
            s.ch.colour = std::max(v, 0);
        } else if (w == "cb" || w == "highlight") {
            flush();
            s.ch.background = std::max(v, 0);
        }
        // paragraph formatting
        else if (w == "pard") {
            s.para = ParaState{};
        } else if (w == "li") {
            s.para.leftIndent = clampTwips(v);
        } else if (w == "ri") {
            s.para.rightIndent = clampTwips(v);
        } else if (w == "fi") {
            s.para.firstIndent = clampTwips(v);
        } else if (w == "sb") {
            s.para.spaceBefore = std::max(0, clampTwips(v));
        } else if (w == "sa") {
            s.para.spaceAfter = std::max(0, clampTwips(v));
        } else if (w == "ql") {
            s.para.alignment = Qt::AlignLeft;
        } else if (w == "qr") {
            s.para.alignment = Qt::AlignRight;
        } else if (w == "qc") {
            s.para.alignment = Qt::AlignHCenter;
        } else if (w == "qj") {
            s.para.alignment = Qt::AlignJustify;
        }
        // anything else is ignored
    }

    void fontTableWord(const QByteArray& w, int v)
    {
        if (w == "f") {
            // Stores the entry before this one, in case neither a semicolon nor a closing brace
            // ended it.
            commitFont();
            m_fontId = v;
        } else if (w == "fcharset") {
            m_fontDef.charset = v;
        } else if (w == "fswiss") {
            m_fontDef.hint = QFont::SansSerif;
        } else if (w == "froman") {
            m_fontDef.hint = QFont::Serif;
        } else if (w == "fmodern") {
            m_fontDef.hint = QFont::TypeWriter;
        } else if (w == "fscript") {
            m_fontDef.hint = QFont::Cursive;
        } else if (w == "fdecor") {
            m_fontDef.hint = QFont::Decorative;
        }
    }

    // Stores the font entry under way and clears it for the next. When the table is full a new
    // number is dropped, but a number already there is still replaced. With m_fontId at -1 nothing
    // is stored, so a second call, as for a semicolon followed by the closing brace, does no harm.
    void commitFont()
    {
        if (m_fontId >= 0 && (m_fonts.count(m_fontId) > 0 || m_fonts.size() < RtfReader::MaxTableEntries)) {
            m_fontDef.name = m_fontDef.name.trimmed();
            m_fonts[m_fontId] = m_fontDef;
        }
        m_fontId = -1;
        m_fontDef = FontDef{};
    }

    // One character of text (a byte, an escape or a control symbol) in the current destination.
    void textChar(QChar ch, bool countsForSkip)
    {
        m_groupStart = false;
        m_starred = false;
        if (countsForSkip && skipOne())
            return;
        switch (state().destination) {
        case Destination::Text:
            appendText(ch);
            return;
        case Destination::FontTable:
            // After the semicolon m_fontId is -1, so characters up to the next \f are dropped.
            if (ch == u';')
                commitFont();
            else if (m_fontId >= 0 && m_fontDef.name.size() < RtfReader::MaxFontNameLength)
                m_fontDef.name.append(ch);
            return;
        case Destination::ColourTable:
            // Unset entries are added too, because \cf and \cb find a colour by its position: in
            // ";\red255\green0\blue0;" red has index 1.
            if (ch == u';') {
                if (static_cast<int>(m_colours.size()) < RtfReader::MaxTableEntries)
                    m_colours.push_back(m_colourSet ? QColor(m_red, m_green, m_blue) : QColor());
                m_colourSet = false;
                m_red = m_green = m_blue = 0;
            }
            return;
        case Destination::Skip:
            return;
        }
    }

    // Eats one character owed to the last \u; true when it did.
    bool skipOne()
    {
        if (m_skip <= 0)
            return false;
        --m_skip;
        return true;
    }

    void appendText(QChar ch)
    {
        // Words such as \tab or \emdash come here without passing textChar(), so the destination
        // is tested again.
        if (state().destination == Destination::Text && !state().ch.hidden)
            m_pending.append(ch);
    }

    // Turns one byte into a character by the code page of the current font's character set, or
    // else that of \ansicpg, or else the default. Where no decoder can be had the byte's value is
    // taken as the character code; a byte that does not decode to exactly one character becomes
    // U+FFFD.
    QChar decodeByte(unsigned char byte)
    {
        if (byte < 0x80)
            return QChar(byte);
        int codePage = m_codePage > 0 ? m_codePage : DefaultCodePage;
        if (const FontDef* font = currentFont()) {
            if (const int own = codePageOfCharset(font->charset))
                codePage = own;
        }
        if (codePage == 1251)
            return QChar(Cp1251::character(byte));
        // From 0xA0 up this code page agrees with Unicode. The bytes 0x80 to 0x9F do not (0x96 is
        // an en dash), so they go on to the decoder.
        if (codePage == 1252 && (byte < 0x80 || byte >= 0xA0))
            return QChar(byte);
        auto found = m_decoders.find(codePage);
        if (found == m_decoders.end()) {
            // Code page numbers come from the document, so the number of decoders kept is bounded.
            if (m_decoders.size() >= MaxDecoders)
                return QChar(byte);
            auto decoder = std::make_unique<QStringDecoder>(("windows-" + QByteArray::number(codePage)).constData(),
                                                            QStringDecoder::Flag::Stateless);
            // A decoder that turns out invalid is kept as well, so an unknown code page is looked
            // up once and not for each byte.
            found = m_decoders.emplace(codePage, std::move(decoder)).first;
        }
        if (!found->second->isValid())
            return QChar(byte);
        const char raw = static_cast<char>(byte);
        const QString decoded = found->second->decode(QByteArrayView(&raw, 1));
        return decoded.size() == 1 ? decoded.at(0) : QChar(0xFFFD);
    }

    // Null when the number is not in the table. The -1 that m_defaultFont holds until \deff is not
    // found either, since commitFont() stores no negative number.
    const FontDef* currentFont() const
    {
        const int id = m_stack.back().ch.font >= 0 ? m_stack.back().ch.font : m_defaultFont;
        const auto found = m_fonts.find(id);
        return found == m_fonts.end() ? nullptr : &found->second;
    }

    // Weight, italics and lines are set in each format. Family, size and colours are set only when
    // the document gives usable ones, which leaves the rest to the target document's defaults.
    QTextCharFormat charFormat() const
    {
        const CharState& ch = m_stack.back().ch;
        QTextCharFormat format;
        if (const FontDef* font = currentFont(); font && !font->name.isEmpty())
            format.setFontFamilies(Fonts::rtfFamilies(font->name, font->hint));
        if (ch.halfPoints > 0)
            format.setFontPointSize(ch.halfPoints / 2.0);
        format.setFontWeight(ch.bold ? QFont::Bold : QFont::Normal);
        format.setFontItalic(ch.italic);
        format.setFontUnderline(ch.underline);
        format.setFontStrikeOut(ch.strike);
        // Index 0 is the automatic colour. It is left unset, like an index past the table or an
        // entry without a colour.
        if (ch.colour > 0 && ch.colour < static_cast<int>(m_colours.size()) && m_colours[ch.colour].isValid())
            format.setForeground(m_colours[ch.colour]);
        if (ch.background > 0 && ch.background < static_cast<int>(m_colours.size())
            && m_colours[ch.background].isValid())
            format.setBackground(m_colours[ch.background]);
        return format;
    }

    // Margins cannot go below 0, but the first line's indent may be negative and then hangs out to
    // the left: at 96 dots per inch \li720\fi-360 gives a margin of 48 pixels and an indent of
    // -24.
    QTextBlockFormat blockFormat() const
    {
        const ParaState& p = m_stack.back().para;
        QTextBlockFormat format;
        format.setLeftMargin(std::max(0.0, p.leftIndent * m_pixelsPerTwip));
        format.setRightMargin(std::max(0.0, p.rightIndent * m_pixelsPerTwip));
        format.setTextIndent(p.firstIndent * m_pixelsPerTwip);
        format.setTopMargin(p.spaceBefore * m_pixelsPerTwip);
        format.setBottomMargin(p.spaceAfter * m_pixelsPerTwip);
        format.setAlignment(p.alignment);
        return format;
    }

    static int clampTwips(int v) { return std::clamp(v, -31680, 31680); } // 22 inches either way

    // Writes the pending text with the formatting it was read under.
    void flush()
    {
        if (m_pending.isEmpty())
            return;
        // a lone surrogate (a broken \u pair) becomes the replacement character
        for (int i = 0; i < m_pending.size(); ++i) {
            const QChar c = m_pending.at(i);
            // The low half is stepped over together with its high half, so the next branch meets
            // only surrogates without a partner.
            if (c.isHighSurrogate() && i + 1 < m_pending.size() && m_pending.at(i + 1).isLowSurrogate())
                ++i;
            else if (c.isSurrogate())
                m_pending[i] = QChar(0xFFFD);
        }
        // The block takes the paragraph formatting in force now, even if earlier text in it was
        // written under another.
        m_cursor.setBlockFormat(blockFormat());
        m_cursor.insertText(m_pending, charFormat());
        m_pending.clear();
        m_blockHasText = true;
    }

    // Ends the current block and opens the next with the same formats, which hold until \pard or
    // another word changes them.
    void paragraph()
    {
        flush();
        const QTextBlockFormat block = blockFormat();
        const QTextCharFormat chars = charFormat();
        // Set here as well as in flush(), because paragraph words may have followed the last text,
        // or the block may have none.
        m_cursor.setBlockFormat(block);
        if (!m_blockHasText)
            m_cursor.setBlockCharFormat(chars); // an empty line is as high as its font
        m_cursor.insertBlock(block, chars);
        m_blockHasText = false;
    }

    void finish()
    {
        if (m_stack.back().destination == Destination::FontTable)
            commitFont();
        // text of a truncated document is shown under the formatting it was read with
        flush();
        // "a\par b\par" leaves three blocks, the last one empty. Deleting the separator before the
        // cursor joins it to the second.
        if (!m_blockHasText && m_cursor.blockNumber() > 0) {
            // the last \par ends the last paragraph; it opens no empty one after it
            m_cursor.deletePreviousChar();
            return;
        }
        // Only a document of one empty block gets here; the format gives that block its height.
        if (!m_blockHasText)
            m_cursor.setBlockCharFormat(charFormat());
        m_cursor.setBlockFormat(blockFormat());
    }

    // Plain ASCII ranges, so that neither the locale nor a negative char from a byte above 0x7F
    // can affect the result.
    static bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
    static bool isDigit(char c) { return c >= '0' && c <= '9'; }
    static int hexValue(char c)
    {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    }

    // A reference, so the bytes must outlive the parser; read() holds them in a local.
    const QByteArray& m_data;
    qsizetype m_pos = 0;
    QTextCursor m_cursor;
    qreal m_pixelsPerTwip;

    std::vector<GroupState> m_stack;
    int m_overflow = 0; // groups opened beyond the depth bound
    bool m_done = false;
    bool m_groupStart = false; // the next word is the group's first
    bool m_starred = false;    // \* seen: the group is an optional destination
    int m_skip = 0;            // fallback characters still to drop after \u

    int m_codePage = 0;
    int m_defaultFont = -1;
    std::map<int, FontDef> m_fonts;
    FontDef m_fontDef;
    // -1: no entry is open, and name characters are dropped.
    int m_fontId = -1;
    std::vector<QColor> m_colours;
    int m_red = 0, m_green = 0, m_blue = 0;
    bool m_colourSet = false;
    static constexpr std::size_t MaxDecoders = 8;
    std::map<int, std::unique_ptr<QStringDecoder>> m_decoders;

    // Text of one character format that is not in the document yet.
    QString m_pending;
    // Whether the current block has received text. paragraph() needs it for the height of empty
    // lines, finish() to know whether the last block is a leftover.
    bool m_blockHasText = false;
};

// White space may stand before the brace. Data with fewer than five bytes left gives a shorter
// piece, which compares unequal.
bool looksLikeRtf(const QByteArray& data)
{
    qsizetype i = 0;
    while (i < data.size() && (data[i] == ' ' || data[i] == '\r' || data[i] == '\n' || data[i] == '\t'))
        ++i;
    return data.mid(i, 5) == "{\\rtf";
}

} // namespace

// Replaces the whole content of the document with undo switched off, then restores the caller's
// undo setting and marks the document as unmodified.
void RtfReader::read(const QByteArray& rtf, QTextDocument& document, qreal dotsPerInch)
{
    const bool undo = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    document.clear();
    {
        QTextCursor cursor(&document);
        // The edit block belongs to the document, so it covers the edits of the parser's separate
        // cursor too.
        cursor.beginEditBlock();
        if (looksLikeRtf(rtf)) {
            // Only white space can precede this brace, as looksLikeRtf() has checked, so the
            // search succeeds.
            qsizetype start = rtf.indexOf('{');
            const QByteArray body = rtf.mid(start);
            // A resolution of zero or less would make indents and spacing vanish or turn negative,
            // hence the fallback to 96.
            Parser parser(body, document, dotsPerInch > 0 ? dotsPerInch : 96.0);
            parser.run();
        } else {
            QString text;
            text.reserve(rtf.size());
            for (const char byte : rtf) {
                const auto b = static_cast<unsigned char>(byte);
                // Only the \n is kept of a \r\n pair; insertText() starts a new block at it.
                if (b == '\r')
                    continue;
                text.append(QChar(Cp1251::character(b)));
            }
            cursor.insertText(text);
        }
        cursor.endEditBlock();
    }
    // the layout leaves out the space before the first paragraph (it meets the frame's margin):
    // it goes into the frame's top margin instead (clear() put that back to the document margin)
    if (const qreal before = document.firstBlock().blockFormat().topMargin(); before > 0) {
        QTextFrameFormat frame = document.rootFrame()->frameFormat();
        // With a document margin of 4 and \sb240 at 96 dots per inch, which is 16 pixels, the top
        // margin becomes 20.
        frame.setTopMargin(document.documentMargin() + before);
        document.rootFrame()->setFrameFormat(frame);
    }
    document.setUndoRedoEnabled(undo);
    document.setModified(false);
}
