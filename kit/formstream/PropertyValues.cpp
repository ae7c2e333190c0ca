/*
 * Hands out the content of a stored value once its type matches what the caller asks for, and
 * otherwise throws an error built from the property name, the class name and the expected type.
 * Numbers, booleans and collections need an exact match, while the two string types convert into
 * each other through code page 1251.
 */
#include "kit/formstream/PropertyValues.h"

#include "kit/formstream/Cp1251.h"
#include "kit/formstream/Error.h"

void PropertyValues::wrongType(const QByteArray& name, const char* expected) const
{
    throw Error(QStringLiteral("Property %1 of %2 expects %3.")
                    .arg(QString::fromLatin1(name), QLatin1String(m_className), QLatin1String(expected)));
}

qint32 PropertyValues::integer(const QByteArray& name, const FormValue& value) const
{
    if (value.type != FormValue::Type::Integer)
        wrongType(name, "an integer");
    // Signedness is not looked at: an unsigned 4294967295 comes back as -1.
    return value.integer;
}

bool PropertyValues::boolean(const QByteArray& name, const FormValue& value) const
{
    if (value.type != FormValue::Type::Boolean)
        wrongType(name, "a boolean");
    return value.boolean;
}

QString PropertyValues::text(const QByteArray& name, const FormValue& value) const
{
    if (value.type == FormValue::Type::Text)
        return value.text;
    if (value.type == FormValue::Type::Bytes)
        return Cp1251::decode(value.bytes);
    // wrongType never returns, so no return value is needed here.
    wrongType(name, "a text");
}

QByteArray PropertyValues::bytes(const QByteArray& name, const FormValue& value) const
{
    if (value.type == FormValue::Type::Bytes)
        return value.bytes;
    if (value.type == FormValue::Type::Text) {
        QByteArray bytes;
        if (!Cp1251::encode(value.text, &bytes))
            wrongType(name, "code page 1251 text");
        return bytes;
    }
    wrongType(name, "a text");
}

const std::vector<FormProperties>& PropertyValues::items(const QByteArray& name, const FormValue& value) const
{
    if (value.type != FormValue::Type::Collection)
        wrongType(name, "a collection");
    // This refers into the value passed in, which must outlive its use.
    return value.items;
}
