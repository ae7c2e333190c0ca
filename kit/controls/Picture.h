// A picture control: shows its image at natural size, optionally with a transparent colour.
#pragma once

#include <QImage>
#include <QWidget>

class Picture : public QWidget
{
    Q_OBJECT
public:
    explicit Picture(QWidget* parent = nullptr);

    QImage image() const { return m_image; }
    void setImage(const QImage& image);
    void clear() { setImage(QImage()); }
    // The colour of the bottom-left pixel is not drawn.
    void setTransparent(bool on);
    bool transparent() const { return m_transparent; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void rebuild();

    QImage m_image;
    QImage m_shown;
    bool m_transparent = false;
};
