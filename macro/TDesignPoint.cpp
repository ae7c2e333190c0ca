#include "macro/TDesignPoint.h"

TDesignPoint::TDesignPoint(QObject* owner)
    : kit::Component(owner)
{
}

TDesignPoint::~TDesignPoint() = default;

qint16 TDesignPoint::Left() const
{
    return static_cast<qint16>(static_cast<quint32>(DesignInfo()) & 0xFFFFu);
}

qint16 TDesignPoint::Top() const
{
    return static_cast<qint16>(static_cast<quint32>(DesignInfo()) >> 16);
}

void TDesignPoint::SetLeft(qint16 left)
{
    const quint32 word = (static_cast<quint32>(DesignInfo()) & 0xFFFF0000u) | static_cast<quint16>(left);
    SetDesignInfo(static_cast<qint32>(word));
}

void TDesignPoint::SetTop(qint16 top)
{
    const quint32 word = (static_cast<quint32>(DesignInfo()) & 0x0000FFFFu) | (quint32(static_cast<quint16>(top)) << 16);
    SetDesignInfo(static_cast<qint32>(word));
}

QString DesignPointText(const TDesignPoint* point)
{
    if (!point)
        return QStringLiteral(",");
    return QStringLiteral("%1,%2").arg(point->Left()).arg(point->Top());
}
