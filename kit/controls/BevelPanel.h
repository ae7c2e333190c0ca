// A plain panel with a one-pixel raised bevel.
#pragma once

#include <QWidget>

class BevelPanel : public QWidget
{
    Q_OBJECT
public:
    explicit BevelPanel(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
