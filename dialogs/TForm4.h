#pragma once

#include "kit/Form.h"

class TForm4 : public Form
{
    Q_OBJECT
public:
    explicit TForm4(QWidget* parent = nullptr);
};
