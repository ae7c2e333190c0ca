// A transparent, fixed-size text label with alignment, word wrap and an optional sunken 3D look.
#pragma once

#include <QStringList>
#include <QWidget>

class QFontMetrics;

class SimpleLabel : public QWidget
{
    Q_OBJECT
public:
    explicit SimpleLabel(QWidget* parent = nullptr);

    QString Caption() const { return m_caption; }
    void setCaption(const QString& caption);
    Qt::Alignment alignment() const { return m_alignment; }
    void setAlignment(Qt::Alignment alignment);
    void setWordWrap(bool on);
    // Edit-control option: a last line that would be only partly visible is not drawn.
    void setHidePartialLines(bool on);
    // Sunken caption with a light offset of lightDepth and a shadow offset of 1.
    void setSunken3D(bool on, int lightDepth = 2);

    // The lines drawn for the current caption, width, font and height.
    QStringList visibleLines() const;
    // All wrapped lines of the caption at the current width.
    QStringList wrappedLines() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_caption;
    Qt::Alignment m_alignment = Qt::AlignLeft | Qt::AlignTop;
    bool m_wordWrap = false;
    bool m_hidePartial = false;
    bool m_sunken = false;
    int m_lightDepth = 2;
};
