// One stored value of a form stream, as the components hand it to the writer and get it from the reader.
#pragma once

#include <QByteArray>
#include <QString>

#include <utility>
#include <vector>

struct FormValue;
// Stored values of one object or collection item, in stored order.
using FormProperties = std::vector<std::pair<QByteArray, FormValue>>;

struct FormValue {
    enum class Type {
        Integer,     // written in the smallest signed kind that holds it
        Boolean,
        Bytes,       // code page 1251 text (or raw bytes such as RTF), kept byte for byte
        Text,        // Unicode text: written as bytes when every character has a 1251 byte
        Identifier,  // enumeration names, component references, bare words
        Collection,  // items, each a list of stored values
    };

    Type type = Type::Integer;
    qint32 integer = 0;  // unsigned 32-bit values travel as their bit pattern
    bool isUnsigned = false;  // Integer holds an unsigned value: from 2^31 up it is written as kind 4
    bool wide = false;        // Text stored as wide text (kind 18) whatever its characters
    bool boolean = false;
    QByteArray bytes;    // Bytes and Identifier
    QString text;        // Text
    std::vector<FormProperties> items;  // Collection

    static FormValue fromInteger(qint32 v) { FormValue f; f.type = Type::Integer; f.integer = v; return f; }
    static FormValue fromUnsigned(quint32 v) { FormValue f = fromInteger(qint32(v)); f.isUnsigned = true; return f; }
    static FormValue fromBoolean(bool v) { FormValue f; f.type = Type::Boolean; f.boolean = v; return f; }
    static FormValue fromBytes(QByteArray v) { FormValue f; f.type = Type::Bytes; f.bytes = std::move(v); return f; }
    static FormValue fromText(QString v) { FormValue f; f.type = Type::Text; f.text = std::move(v); return f; }
    static FormValue fromWideText(QString v) { FormValue f = fromText(std::move(v)); f.wide = true; return f; }
    static FormValue fromIdentifier(QByteArray v) { FormValue f; f.type = Type::Identifier; f.bytes = std::move(v); return f; }
    static FormValue fromItems(std::vector<FormProperties> v) { FormValue f; f.type = Type::Collection; f.items = std::move(v); return f; }
};
