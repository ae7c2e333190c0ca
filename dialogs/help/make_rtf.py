#!/usr/bin/env python3
"""Writes the help window's two documents, help.rtf and teacher.rtf.in, as a word processor of the
program's time would: code page 1251 with \\'hh escapes, Russian, A4, 12-point text.
Run it after editing the texts below and commit the files: the build embeds help.rtf as it is and
teacher.rtf.in with the lesson notes' folder filled in."""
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
    body("Эта игра учит делать двойной щелчок левой кнопкой мыши. Двойной щелчок \u2014 это два "
         "быстрых нажатия на кнопку, одно за другим. Пока нажимаешь, держи мышь неподвижно."),
    empty(),
    heading("Задача"),
    body("Тебе нужно «очистить» спрятанную картинку. Сначала она размытая. На картинке стоит "
         "«кисточка» \u2014 красная полоска с чёрной ручкой. Где проедет кисточка, там картинка "
         "станет чёткой. Часы «Время» показывают, сколько идёт игра. Три лампы наверху показывают, "
         "сколько времени работает программа: сначала горит зелёная, потом жёлтая, потом красная."),
    empty(),
    heading("Управление"),
    body("Чтобы начать игру, нажми кнопку ", ("key", "ОК"), ". Щёлкни по картинке один раз \u2014 "
         "кисточка остановится и повернётся туда, куда ты щёлкнешь. Сделай двойной щелчок \u2014 "
         "кисточка повернётся туда же и поедет. Игра идёт, пока вся картинка не станет чёткой. Тогда ты "
         "увидишь свои очки: от 100 до 300. Чем быстрее ты очистишь картинку, тем больше очков. "
         "Нажми ", ("key", "Продолжить"), ", и программа спросит, сыграем ли ещё раз. Чтобы играть "
         "снова, нажми ", ("key", "Да"), ", а потом ", ("key", "ОК"), ". Чтобы закончить, нажми ",
         ("key", "Нет"), ". Вместо кнопок ", ("key", "ОК"), ", ", ("key", "Продолжить"), " и ",
         ("key", "Да"), " можно нажать клавишу Enter, а вместо кнопки ", ("key", "Нет"),
         " \u2014 клавишу Esc."),
    empty(),
    heading("Подсказка"),
    body("Кнопка ", ("key", "Подсказка"), " ненадолго подсвечивает разными цветами те места "
         "картинки, которые ещё не очищены. Но подсказки отнимают очки. Поэтому сначала поищи "
         "такие места сам."),
]

# the lesson notes installed with the program, one per school year; the folder is the build's
# (teacher.rtf.in is configured at build time)
LESSONS_DIR = "@TIMBRELKA_LESSONS_DIR_RTF@"
LESSONS = (("2", "lesson-grade-2.html"), ("3", "lesson-grade-3.html"), ("4", "lesson-grade-4.html"))

TEACHER = [
    heading("О методических указаниях", r"\sb240\sa240"),
    body("Как вести урок с этой программой во 2, 3 и 4 классе, рассказано в методических "
         "рекомендациях для учителя, отдельно для каждого класса. Их написали авторы программы, и "
         "они устанавливаются вместе с ней. Их можно открыть в браузере и напечатать на листах A4."),
]
for grade, name in LESSONS:
    TEACHER += [
        empty(),
        body("Урок с программой «Тимбрелка», %s класс. Методические рекомендации и конспект урока: "
             "цель, подготовка, ход урока по минутам, как объяснить щелчок и двойной щелчок, частые "
             "ошибки, подсказки и очки. Файл %s." % (grade, name)),
    ]
TEACHER += [
    empty(),
    notice("Методические рекомендации находятся в папке " + LESSONS_DIR),
]

if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    for name, title, paragraphs in (("help.rtf", "Справка", HELP),
                                    ("teacher.rtf.in", "Методические указания", TEACHER)):
        with open(os.path.join(here, name), "wb") as f:
            f.write(document(title, paragraphs))
