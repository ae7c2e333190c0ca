// A frameless button that wears a picture face: face 0 up or disabled, face 1 while held down.
#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>

class MaskedImageList;

class FacedButton : public QWidget
{
    Q_OBJECT
public:
    enum class FacePlacement { Centre, TopLeft };

    explicit FacedButton(QWidget* parent = nullptr);

    QString Caption() const { return m_caption; }
    void setCaption(const QString& caption);
    QColor Color() const { return m_color; }
    void setColor(const QColor& color);
    void setFaces(MaskedImageList* faces);
    void setFacePlacement(FacePlacement placement);

    // True while the main button is held down on the control.
    bool isDown() const { return m_down; }
    // Runs the click as if pressed and released on the control.
    void Click();

signals:
    void OnClick();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void setDown(bool down);

    QString m_caption;
    QColor m_color;
    QPointer<MaskedImageList> m_faces;
    FacePlacement m_placement = FacePlacement::Centre;
    bool m_tracking = false;
    bool m_down = false;
};
