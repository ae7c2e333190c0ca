// A point of the form marked at design time by a non-visual component; its design-time position
// word holds Left in the low and Top in the high signed 16 bits.
#pragma once

#include "kit/objects/Component.h"
#include "kit/formstream/FormKind.h"
#include "kit/formstream/FormValue.h"

namespace kit {
class FormReader;
}

class TDesignPoint : public kit::Component
{
    Q_OBJECT
public:
    explicit TDesignPoint(QObject* owner = nullptr);
    ~TDesignPoint() override;

    // Client coordinates of the form; each setter replaces only its own half of the word.
    qint16 Left() const;
    qint16 Top() const;
    void SetLeft(qint16 left);
    void SetTop(qint16 top);

    // Milliseconds of pause per pixel of cursor travel.
    static constexpr quint32 DefaultSleepPerPixel = 5;
    quint32 SleepPerPixel() const { return m_sleepPerPixel; }
    void SetSleepPerPixel(quint32 ms) { m_sleepPerPixel = ms; }

    // Stored values: "Left" and "Top" each when not 0, "SleepPerPixel" when not 5.
    kit::FormProperties StoredProperties() const;
    // Reads the stored values up to and including their end mark; an unknown name or a wrong
    // kind raises kit::Error naming the offset of the value.
    void ReadStoredValues(kit::FormReader& reader);
    // Types of the integers stored: Left and Top signed, SleepPerPixel unsigned.
    static kit::FormIntegerType storedIntegerType(const QByteArray& name);

private:
    quint32 m_sleepPerPixel = DefaultSleepPerPixel;
};

// "Left,Top" in decimal.
QString DesignPointText(const TDesignPoint* point);
