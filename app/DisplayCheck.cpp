#include "app/DisplayCheck.h"

namespace DisplayCheck {

std::vector<QString> Messages(int bitsPerPixel, QSize screen)
{
    std::vector<QString> messages;
    if (bitsPerPixel < 16)
        messages.push_back(QStringLiteral(
            "Эта программа использует 16-разрядный цвет (High color).\r\n"
            "Нажмите ОК, чтобы завершить работу, измените параметры экрана и запустите программу заново."));
    if (screen.width() < 800 || screen.height() < 600)
        messages.push_back(QStringLiteral(
            "Эта программа использует разрешение экрана 800х600.\r\n"
            "Нажмите ОК, чтобы завершить работу, измените параметры экрана и запустите программу заново."));
    return messages;
}

} // namespace DisplayCheck
