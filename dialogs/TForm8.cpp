#include "dialogs/TForm8.h"

TForm8::TForm8(QWidget* parent)
    : Form(parent)
{
    setObjectName(QStringLiteral("Form8"));
    setWindowTitle(QStringLiteral("Form8"));
}
