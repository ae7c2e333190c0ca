// The standard push button, with the design's click event name.
#pragma once

#include <QPushButton>

class PushButton : public QPushButton
{
    Q_OBJECT
public:
    explicit PushButton(QWidget* parent = nullptr);

signals:
    void OnClick();
};
