#include "dialogs/HelpDocuments.h"

namespace HelpDocuments {

namespace {

const char* const Style =
    "<style>"
    "h3 { font-family: 'Arial', 'Liberation Sans'; font-weight: bold; font-size: 12pt; margin-top: 8px; margin-bottom: 4px; }"
    "p { font-family: 'Times New Roman', 'Liberation Serif'; font-size: 12pt; text-indent: 19px; margin: 0px; }"
    "b.key { font-family: 'Courier New', 'Liberation Mono'; color: #000080; }"
    "</style>";

const char* const Help =
    "<h3>Назначение</h3>"
    "<p>Программа служит для того, чтобы научиться управлять компьютером с помощью двойного щелчка "
    "основной (обычно левой) кнопкой мыши.</p><p>&nbsp;</p>"
    "<h3>Задача</h3>"
    "<p>Задача ученика — «очистить» спрятанную картинку специальной «кисточкой». Там, где проходит "
    "край кисточки, размытая картинка становится чёткой.</p><p>&nbsp;</p>"
    "<h3>Управление</h3>"
    "<p>Одиночный щелчок останавливает кисточку и поворачивает её в сторону точки, по которой "
    "щёлкнули. После одиночного щелчка кисточка стоит на месте, после двойного щелчка она начинает "
    "(или продолжает) двигаться в выбранном направлении. Игра продолжается, пока картинка не будет "
    "очищена полностью.</p><p>&nbsp;</p>"
    "<h3>Подсказка</h3>"
    "<p>Кнопка <b class=\"key\">Подсказка</b> по очереди подсвечивает разными цветами те части "
    "картинки, которые ещё не очищены. Каждая подсказка немного уменьшает число очков.</p>";

const char* const TeacherNote =
    "<h3 style=\"margin-top: 12px; margin-bottom: 12px;\">О методических указаниях</h3>"
    "<p>Методические рекомендации по работе с программой на уроках информатики и во внеурочной "
    "деятельности приведены в книгах для учителя, перечисленных ниже.</p><p>&nbsp;</p>"
    "<p>Информатика в играх и задачах. Книга для учителя. 2 класс. — Методическое пособие.</p><p>&nbsp;</p>"
    "<p>Информатика в играх и задачах. Книга для учителя. 3 класс. — Методическое пособие.</p><p>&nbsp;</p>"
    "<p>Информатика в играх и задачах. Книга для учителя. 4 класс. — Методическое пособие.</p><p>&nbsp;</p>"
    "<p><b class=\"key\">Программа свободно используется в учебных целях.</b></p>";

} // namespace

QString text(int index)
{
    switch (index) {
    case 0:
        return QString::fromUtf8(Style) + QString::fromUtf8(Help);
    case 1:
        return QString::fromUtf8(Style) + QString::fromUtf8(TeacherNote);
    default:
        return {};
    }
}

} // namespace HelpDocuments
