// The standard push button, with a click event named as the forms' handlers expect.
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
