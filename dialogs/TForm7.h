#pragma once

#include "kit/Form.h"

class TForm7 : public Form
{
    Q_OBJECT
public:
    explicit TForm7(QWidget* parent = nullptr);
};
