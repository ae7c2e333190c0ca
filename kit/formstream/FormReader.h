// Pulls a binary form stream apart piece by piece.
#pragma once

#include "kit/formstream/FormKind.h"
#include "kit/formstream/FormObject.h"
#include "kit/formstream/FormStreamError.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

// Every kind, length and count is checked against the bytes left; bad or truncated data throws
// FormStreamError naming what was expected and the byte offset, and nothing past the end is read.
// The reader keeps no state beyond its position, so a caller reading a collection item by item
// keeps every item it finished before an error.
// For a stream converted from a form text: the offsets at which its objects, values, items and
// end marks start, each with the line of the text it came from, in order.
using FormLines = std::vector<std::pair<qsizetype, int>>;

class FormReader
{
public:
    explicit FormReader(QByteArray data);
    // A stream converted from a form text: errors name the line of the text instead of the offset.
    FormReader(QByteArray data, FormLines lines);

    qsizetype offset() const { return m_pos; }
    // Back to an offset read before (to skip what was read there again).
    void seek(qsizetype offset) { m_pos = qBound<qsizetype>(0, offset, m_data.size()); }
    bool atEnd() const { return m_pos >= m_data.size(); }

    void readSignature();
    // Class, object or value name (no kind byte); readObjectName also accepts an empty name.
    QByteArray readName();
    QByteArray readObjectName();

    // Kind of the next value, not consumed; an unknown kind byte throws.
    FormKind nextKind() const;
    FormKind readKind();
    // The next byte is an end mark.
    bool endOfList() const;
    void readListEnd();
    void readItemStart();
    void readCollectionStart();

    qint32 readInteger();
    quint32 readUnsigned() { return quint32(readInteger()); }
    bool readBoolean();
    // Strings (kinds 6 and 12) byte for byte.
    QByteArray readBytes();
    // Strings decoded from 1251, or wide text.
    QString readText();
    QByteArray readIdentifier();

    // Skips one whole value of any kind that may stand after a value name.
    void skipValue();
    FormValue readValue();
    // Names and values up to and including the end mark.
    FormProperties readProperties();
    // Class name, object name, values, end mark, owned objects, end mark.
    FormObject readObject();

    // "TPF0", one object and nothing after it; integers typed as readProperties types them.
    static FormObject readForm(const QByteArray& data, FormIntegerTyping typing = nullptr);

    // How readProperties, readObject and the items of readValue's collections type an integer by
    // its value's name; with none, by its kind alone.
    void setIntegerTyping(FormIntegerTyping typing) { m_integerTyping = typing; }

    // Where a value's reader reports what it skips without raising (a document set's list);
    // with none, that reader falls back to its own reporter, or raises.
    using Reporter = std::function<void(const QString& message)>;
    void setReporter(Reporter reporter) { m_reporter = std::move(reporter); }
    const Reporter& reporter() const { return m_reporter; }

    // Where an offset is, as messages name it: "at offset 37", or "line 7" of the text the
    // stream was converted from.
    QString placeOf(qsizetype offset) const;
    // The component's error about what starts at that offset: the same kind of error, naming
    // the place after its message (" (at offset 37)").
    template <class E>
    E placed(const E& error, qsizetype at) const
    {
        return E(error.message() + QStringLiteral(" (") + placeOf(at) + QLatin1Char(')'));
    }
    // Runs read; a component's error in it comes back placed at the offset (as Kept when it is
    // one, else as Error). Stream errors name their place already and pass unchanged.
    template <class Kept = Error, class Read>
    auto naming(qsizetype at, Read&& read) const -> decltype(read())
    {
        if constexpr (std::is_same_v<Kept, Error>) {
            try {
                return read();
            } catch (const FormStreamError&) {
                throw;
            } catch (const Error& e) {
                throw placed(e, at);
            }
        } else {
            try {
                return read();
            } catch (const FormStreamError&) {
                throw;
            } catch (const Kept& e) {
                throw placed(e, at);
            } catch (const Error& e) {
                throw placed(e, at);
            }
        }
    }

private:
    [[noreturn]] void fail(const std::string& what, qsizetype at) const;
    void need(qsizetype count, const char* what) const;
    quint8 peekByte(const char* what) const;
    FormKind expectKind(std::initializer_list<FormKind> kinds, const char* what);
    quint32 readLE32(const char* what);
    QByteArray takeBytes(qsizetype count, const char* what);
    QByteArray readShortString(const char* what);
    QByteArray readStringBody(FormKind kind);
    QString readWideBody();
    FormValue readValueAt(int level);
    void skipValueAt(int level);
    FormProperties readPropertiesAt(int level);
    FormObject readObjectAt(int level);
    void enterLevel(int level) const;

    int lineOf(qsizetype offset) const;

    QByteArray m_data;
    qsizetype m_pos = 0;
    Reporter m_reporter;
    FormLines m_lines;
    FormIntegerTyping m_integerTyping = nullptr;
};
