#include "dialogs/TForm7.h"

TForm7::TForm7(QWidget* parent)
    : Form(parent)
{
    setObjectName(QStringLiteral("Form7"));
    setWindowTitle(QStringLiteral("Методические указания"));
}
