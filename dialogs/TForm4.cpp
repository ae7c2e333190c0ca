#include "dialogs/TForm4.h"

TForm4::TForm4(QWidget* parent)
    : Form(parent)
{
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QStringLiteral("О программе"));
}
