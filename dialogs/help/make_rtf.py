#!/usr/bin/env python3
"""Writes the help window's two documents, help.rtf and teacher.rtf, as a word processor of the
program's time would: code page 1251 with \\'hh escapes, Russian, A4, 12-point text.
Run it after editing the texts below and commit the .rtf files: the build embeds them as they are."""
import os

HEADER = (
    r"{\rtf1\ansi\ansicpg1251\uc1\deff1\deflang1049\deflangfe1049"
    r"{\fonttbl{\f0\fswiss\fcharset204\fprq2{\*\panose 020b0604020202020204}Arial Cyr;}"
    r"{\f1\froman\fcharset204\fprq2{\*\panose 02020603050405020304}Times New Roman Cyr;}"
    r"{\f2\fmodern\fcharset204\fprq1{\*\panose 02070309020205020404}Courier New Cyr;}}"
    "\r\n"
    r"{\colortbl;\red0\green0\blue0;\red0\green0\blue128;}"
    "\r\n"
    r"{\stylesheet{\widctlpar\adjustright \fs24\lang1049\cgrid \snext0 Normal;}"
    r"{\*\cs10 \additive Default Paragraph Font;}}"
    "\r\n"
    r"{\info{\title %s}{\operator }{\version1}{\edmins5}{\nofpages1}{\nofwords0}{\nofchars0}{\vern8247}}"
    "\r\n"
    r"\paperw11906\paperh16838\margl1701\margr850\margt1134\margb1134\gutter0 "
    r"\widowctrl\ftnbj\aenddoc\hyphcaps0\formshade\viewkind1\viewscale100 \fet0\sectd "
    r"\linex0\headery709\footery709\colsx708\endnhere\sectdefaultcl "
    "\r\n"
)

PLAIN = r"\plain \f1\fs24\lang1049\cgrid "


def esc(text):
    out = []
    for ch in text:
        if ch in "\\{}":
            out.append("\\" + ch)
        elif ord(ch) < 128:
            out.append(ch)
        else:
            out.append("\\'%02x" % ch.encode("cp1251")[0])
    return "".join(out)


def heading(text, extra=""):
    return r"\pard %s\widctlpar\adjustright %s{\b\f0 %s}{\b\f0 \par }" % (extra, PLAIN, esc(text)) + "\r\n"


def body(*runs):
    """One indented paragraph; a run is plain text or ("key", text) for a word set like a button."""
    parts = []
    for run in runs:
        if isinstance(run, tuple):
            parts.append(r"}{\b\f2\cf2 %s}{" % esc(run[1]))
        else:
            parts.append(esc(run))
    return r"\pard \fi284\widctlpar\adjustright %s{%s\par }" % (PLAIN, "".join(parts)) + "\r\n"


def empty():
    return r"\pard \widctlpar\adjustright %s{\par }" % PLAIN + "\r\n"


def notice(text):
    return r"\pard \widctlpar\adjustright %s{\b\f2\cf2 %s}{\b\f2\cf2 \par }" % (PLAIN, esc(text)) + "\r\n"


def wrap(rtf, width=200):
    """Breaks long lines before an escape, where a line break is ignored by any reader."""
    lines = []
    for line in rtf.split("\r\n"):
        while len(line) > width:
            cut = line.rfind("\\'", 0, width)
            if cut <= 0:
                break
            lines.append(line[:cut])
            line = line[cut:]
        lines.append(line)
    return "\r\n".join(lines)


def document(title, paragraphs):
    return wrap(HEADER % esc(title) + "".join(paragraphs) + "}\r\n").encode("ascii")


HELP = [
    heading("Назначение"),
    body("Эта программа учит управлять компьютером с помощью двойного щелчка основной (обычно "
         "левой) кнопки мыши."),
    empty(),
    heading("Задача"),
    body("Твоя задача \u2014 «очистить» спрятанную картинку специальной «кисточкой». Там, где "
         "проходит край кисточки, размытая картинка становится чёткой."),
    empty(),
    heading("Управление"),
    body("Чтобы начать игру, нажми кнопку ", ("key", "ОК"), " или клавишу Enter. "
         "Одиночный щелчок останавливает кисточку и поворачивает её в сторону точки, по которой "
         "ты щёлкнул. После одиночного щелчка кисточка стоит на месте. После двойного щелчка она "
         "начинает (или продолжает) двигаться в выбранном направлении. Игра идёт, пока картинка "
         "не будет очищена полностью. Тогда ты увидишь свои очки: от 100 до 300. Чем быстрее ты "
         "очистишь картинку, тем больше очков. Потом программа спросит, сыграем ли ещё раз. "
         "Нажми ", ("key", "Да"), " или Enter, чтобы играть снова, или ", ("key", "Нет"),
         " или Esc, чтобы закончить."),
    empty(),
    heading("Подсказка"),
    body("Кнопка ", ("key", "Подсказка"), " по очереди подсвечивает разными цветами те части "
         "картинки, которые ещё не очищены. Каждая из первых пяти подсказок отнимает 20 очков. "
         "Шестая и следующие подсказки очков уже не отнимают."),
]

# the lesson notes installed with the program, one per school year
LESSONS_DIR = "/usr/share/doc/timbrelka/lessons"
LESSONS = (("2", "lesson-grade-2.html"), ("3", "lesson-grade-3.html"), ("4", "lesson-grade-4.html"))

TEACHER = [
    heading("О методических указаниях", r"\sb240\sa240"),
    body("Как вести урок с этой программой, рассказано в трёх методических записках для учителя, "
         "перечисленных ниже. Их написали авторы программы; записки устанавливаются вместе с ней. "
         "Каждую можно открыть в браузере и напечатать."),
]
for grade, name in LESSONS:
    TEACHER += [
        empty(),
        body("Урок с программой «Тимбрелка», %s класс. Методическая записка для учителя: цель "
             "урока, время игры, как объяснить щелчок и двойной щелчок, частые ошибки, подсказки и "
             "очки. Файл %s." % (grade, name)),
    ]
TEACHER += [
    empty(),
    notice("Записки лежат в папке " + LESSONS_DIR),
]

if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    for name, title, paragraphs in (("help.rtf", "Справка", HELP),
                                    ("teacher.rtf", "Методические указания", TEACHER)):
        with open(os.path.join(here, name), "wb") as f:
            f.write(document(title, paragraphs))
