// A picture control: shows its image at natural size, optionally with a transparent colour.
#pragma once

#include <QImage>
#include <QWidget>

class Picture : public QWidget
{
    Q_OBJECT
public:
    explicit Picture(QWidget* parent = nullptr);

    // the picture the right way up (a turned copy when it was given bottom row first)
    QImage image() const;
    void setImage(const QImage& image);
    // `rows` holds the picture bottom row first, as a device-independent bitmap stores its rows;
    // it is drawn the right way up straight from them, so a picture read in place stays uncopied
    void setBottomUpImage(const QImage& rows);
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
    bool m_bottomUp = false;
    bool m_transparent = false;
};
