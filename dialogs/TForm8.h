#pragma once

#include "kit/Form.h"

class TForm8 : public Form
{
    Q_OBJECT
public:
    explicit TForm8(QWidget* parent = nullptr);
};
