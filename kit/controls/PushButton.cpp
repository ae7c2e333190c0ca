/*
 * Forwards Qt's clicked signal to OnClick, dropping its checked argument.
 */
#include "kit/controls/PushButton.h"

PushButton::PushButton(QWidget* parent)
    : QPushButton(parent)
{
    connect(this, &QPushButton::clicked, this, &PushButton::OnClick);
}
