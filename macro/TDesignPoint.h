// A point of the form marked at design time by a non-visual component; its design-time position
// word holds Left in the low and Top in the high signed 16 bits.
#pragma once

#include "kit/objects/Component.h"
#include "kit/formstream/FormKind.h"
#include "kit/formstream/FormValue.h"

class FormReader;

class TDesignPoint : public Component
{
    Q_OBJECT
public:
    explicit TDesignPoint(QObject* owner = nullptr);
    ~TDesignPoint() override;

    // Client coordinates of the form; each setter replaces only its own half of the word.
    qint16 Left() const;
    qint16 Top() const;
    void setLeft(qint16 left);
    void setTop(qint16 top);

    // Milliseconds of pause per pixel of cursor travel.
    static constexpr quint32 DefaultSleepPerPixel = 5;
    quint32 SleepPerPixel() const { return m_sleepPerPixel; }
    void setSleepPerPixel(quint32 ms) { m_sleepPerPixel = ms; }

    // Stored values: "Left" and "Top" each when not 0, "SleepPerPixel" when not 5.
    FormProperties storedProperties() const;
    // Reads the stored values up to and including their end mark; an unknown name or a wrong
    // kind raises Error naming the offset of the value.
    void readStoredValues(FormReader& reader);
    // Types of the integers stored: Left and Top signed, SleepPerPixel unsigned.
    static FormIntegerType storedIntegerType(const QByteArray& name);

private:
    quint32 m_sleepPerPixel = DefaultSleepPerPixel;
};

// "Left,Top" in decimal.
QString DesignPointText(const TDesignPoint* point);
