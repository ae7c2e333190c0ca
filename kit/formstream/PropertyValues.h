// Typed reading of the stored values of one class's properties: a value of another type raises
// Error "Property <name> of <class> expects <what>.".
#pragma once

#include "kit/formstream/FormValue.h"

#include <QByteArray>
#include <QString>

#include <vector>

class PropertyValues
{
public:
    explicit PropertyValues(const char* className) : m_className(className) {}

    qint32 integer(const QByteArray& name, const FormValue& value) const;
    bool boolean(const QByteArray& name, const FormValue& value) const;
    // Unicode text, or code page 1251 bytes decoded.
    QString text(const QByteArray& name, const FormValue& value) const;
    // Bytes as stored (RTF is kept byte for byte), or Unicode text (only a hand-made form text
    // gives one) in code page 1251, refused when a character has no byte there.
    QByteArray bytes(const QByteArray& name, const FormValue& value) const;
    const std::vector<FormProperties>& items(const QByteArray& name, const FormValue& value) const;

    [[noreturn]] void wrongType(const QByteArray& name, const char* expected) const;

private:
    const char* m_className;
};
