/*
 * Packs two signed 16-bit coordinates into the one design-time position word and moves them, with
 * the pause per pixel, to and from stored properties. Values equal to their defaults are left out
 * when storing. Reading changes just the properties it meets, so a point that should end up with
 * defaults for the rest must hold them beforehand.
 */
#include "macro/TDesignPoint.h"

#include "kit/formstream/Error.h"
#include "kit/formstream/FormReader.h"
#include "kit/formstream/FormStreamError.h"

TDesignPoint::TDesignPoint(QObject* owner)
    : Component(owner)
{
}

TDesignPoint::~TDesignPoint() = default;

qint16 TDesignPoint::Left() const
{
    return static_cast<qint16>(static_cast<quint32>(designInfo()) & 0xFFFFu);
}

qint16 TDesignPoint::Top() const
{
    // Shifting as unsigned brings in zeros, and the cast restores the sign: 0xFFFE0003 gives
    // 0xFFFE, which is -2.
    return static_cast<qint16>(static_cast<quint32>(designInfo()) >> 16);
}

void TDesignPoint::setLeft(qint16 left)
{
    // The cast to quint16 stops sign extension: -1 becomes 0x0000FFFF, where a direct widening
    // would also set the bits of Top.
    const quint32 word = (static_cast<quint32>(designInfo()) & 0xFFFF0000u) | static_cast<quint16>(left);
    setDesignInfo(static_cast<qint32>(word));
}

void TDesignPoint::setTop(qint16 top)
{
    const quint32 word = (static_cast<quint32>(designInfo()) & 0x0000FFFFu) | (quint32(static_cast<quint16>(top)) << 16);
    setDesignInfo(static_cast<qint32>(word));
}

QString DesignPointText(const TDesignPoint* point)
{
    // No point gives a bare comma, distinct from "0,0" for a point at the origin.
    if (!point)
        return QStringLiteral(",");
    return QStringLiteral("%1,%2").arg(point->Left()).arg(point->Top());
}

FormProperties TDesignPoint::storedProperties() const
{
    FormProperties out;
    if (Left() != 0)
        out.emplace_back("Left", FormValue::fromInteger(Left()));
    if (Top() != 0)
        out.emplace_back("Top", FormValue::fromInteger(Top()));
    if (m_sleepPerPixel != DefaultSleepPerPixel)
        out.emplace_back("SleepPerPixel", FormValue::fromUnsigned(m_sleepPerPixel));
    return out;
}

FormIntegerType TDesignPoint::storedIntegerType(const QByteArray& name)
{
    using Type = FormIntegerType;
    return formIntegerTypeIn({{"Left", Type::Signed}, {"Top", Type::Signed}, {"SleepPerPixel", Type::Unsigned}}, name);
}

void TDesignPoint::readStoredValues(FormReader& reader)
{
    while (!reader.endOfList()) {
        // Taken before the name is read, so the error for an unknown property points at the name.
        const qsizetype at = reader.offset();
        const QByteArray name = reader.readName();
        // each half of the position word keeps the low 16 bits of what is stored, as the word does
        if (name == "Left") {
            setLeft(static_cast<qint16>(reader.readInteger()));
        } else if (name == "Top") {
            setTop(static_cast<qint16>(reader.readInteger()));
        } else if (name == "SleepPerPixel") {
            m_sleepPerPixel = reader.readUnsigned();
        } else {
            throw reader.placed(
                Error(QStringLiteral("Property %1 does not exist in TDesignPoint.").arg(QString::fromLatin1(name))), at);
        }
    }
    reader.readListEnd();
}
