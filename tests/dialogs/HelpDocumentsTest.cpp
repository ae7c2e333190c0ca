// The help window's stored form data and its two documents: how they are written and what they
// show once read.
#include "dialogs/TForm7.h"
#include "game/GameRules.h"
#include "game/TotalTimeLamps.h"
#include "docs/FormReload.h"
#include "kit/formstream/FormReader.h"
#include "kit/rtf/RtfReader.h"

#include <QFile>
#include <QRegularExpression>

#include <QTextBlock>

#include <algorithm>
#include <QTextDocument>
#include <QTextFragment>
#include <gtest/gtest.h>

namespace {

const FormValue* valueOf(const FormProperties& properties, const char* name)
{
    for (const auto& [n, v] : properties) {
        if (n == name)
            return &v;
    }
    return nullptr;
}

// The RTF of document `index` as the embedded form data holds it.
QByteArray storedRtf(int index)
{
    const FormObject form = FormReader::readForm(TForm7::storedForm());
    const FormValue* list = form.children.empty() ? nullptr : valueOf(form.children[0].properties, "List");
    if (!list || index < 0 || index >= static_cast<int>(list->items.size()))
        return {};
    const FormValue* rtf = valueOf(list->items[static_cast<size_t>(index)], "RTF");
    return rtf ? rtf->bytes : QByteArray();
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(HelpDocumentsTest, EmbeddedFormDataHoldsExactlyTheTwoFilesWithSelectedZero)
{
    const QByteArray data = TForm7::storedForm();
    const FormObject form = FormReader::readForm(data);
    EXPECT_EQ(form.className, QByteArray("TForm7"));
    EXPECT_EQ(form.name, QByteArray("Form7"));
    ASSERT_EQ(form.children.size(), 1u);
    const FormObject& docs = form.children[0];
    EXPECT_EQ(docs.className, QByteArray("TDocs"));
    EXPECT_EQ(docs.name, QByteArray("Docs1"));
    QList<QByteArray> names;
    for (const auto& [name, value] : docs.properties)
        names << name;
    EXPECT_EQ(names, (QList<QByteArray>{"RichEdit", "Left", "Top", "List", "Selected"}));
    EXPECT_EQ(valueOf(docs.properties, "RichEdit")->bytes, QByteArray("RichEdit1"));
    EXPECT_EQ(valueOf(docs.properties, "Left")->integer, 40);
    EXPECT_EQ(valueOf(docs.properties, "Top")->integer, 340);
    EXPECT_EQ(valueOf(docs.properties, "Selected")->integer, 0);
    const FormValue* list = valueOf(docs.properties, "List");
    ASSERT_EQ(list->items.size(), 2u);
    // the teacher's document as the build configures it
    const QString files[] = {QStringLiteral(HELP_DIR "/help.rtf"), QStringLiteral(TEACHER_RTF)};
    for (size_t i = 0; i < 2; ++i) {
        QList<QByteArray> itemNames;
        for (const auto& [name, value] : list->items[i]) {
            itemNames << name;
            if (name.startsWith("Macro")) {
                EXPECT_TRUE(value.items.empty()) << name.constData();
            }
        }
        EXPECT_EQ(itemNames, (QList<QByteArray>{"MacroBack", "MacroDemo", "MacroNext", "MacroPrev", "RTF"}));
        const QByteArray file = readFile(files[i]);
        ASSERT_FALSE(file.isEmpty()) << files[i].toStdString();
        EXPECT_EQ(valueOf(list->items[i], "RTF")->bytes, file) << files[i].toStdString();
    }
    // exactly what the document set itself stores
    const ReloadResult reloaded = FormReload::reloadForm(data);
    EXPECT_TRUE(reloaded.messages.isEmpty()) << reloaded.messages.join('|').toStdString();
    EXPECT_EQ(reloaded.data, data);
}

struct Paragraph
{
    QString text;
    QTextBlockFormat block;
    QList<QTextCharFormat> runs; // one per fragment
};

QList<Paragraph> paragraphs(int index)
{
    QTextDocument document;
    RtfReader::read(storedRtf(index), document, 96.0);
    QList<Paragraph> result;
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next()) {
        Paragraph p{b.text(), b.blockFormat(), {}};
        for (auto it = b.begin(); !it.atEnd(); ++it)
            p.runs << it.fragment().charFormat();
        result << p;
    }
    return result;
}

QString family(const QTextCharFormat& format)
{
    return format.fontFamilies().toStringList().value(0);
}

bool isHeading(const Paragraph& p)
{
    return p.runs.size() == 1 && p.runs[0].font().bold() && family(p.runs[0]) == QStringLiteral("Liberation Sans");
}

// A body paragraph: Times text, 12 points, first line indented by 284 twips.
void expectBody(const Paragraph& p)
{
    EXPECT_NEAR(p.block.textIndent(), 284 / 15.0, 0.01) << p.text.toStdString();
    ASSERT_FALSE(p.runs.isEmpty());
    EXPECT_EQ(family(p.runs[0]), QStringLiteral("Liberation Serif")) << p.text.toStdString();
    EXPECT_DOUBLE_EQ(p.runs[0].fontPointSize(), 12.0);
    EXPECT_FALSE(p.runs[0].font().bold());
}

// Bold dark-blue Courier, as the game's button captions.
bool isKeyRun(const QTextCharFormat& f)
{
    return f.font().bold() && family(f) == QStringLiteral("Liberation Mono") && f.foreground().color() == QColor(0, 0, 128);
}

TEST(HelpDocumentsTest, AreRtfInCodePage1251ForA4In12Points)
{
    for (int i = 0; i < 2; ++i) {
        const QByteArray rtf = storedRtf(i);
        ASSERT_TRUE(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1251")) << i;
        for (const char* word : {"\\deflang1049", "\\lang1049", "\\paperw11906\\paperh16838", "\\fs24", "\\fi284",
                                 "Arial Cyr;", "Times New Roman Cyr;", "Courier New Cyr;"})
            EXPECT_TRUE(rtf.contains(word)) << i << " " << word;
        // every Cyrillic letter as an escape: the bytes themselves are 7-bit
        EXPECT_TRUE(std::all_of(rtf.begin(), rtf.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) << i;
        EXPECT_TRUE(rtf.trimmed().endsWith('}')) << i;
    }
}

TEST(HelpDocumentsTest, HelpHasFourSectionsEachAHeadingAndAnIndentedParagraph)
{
    const QList<Paragraph> ps = paragraphs(0);
    const QStringList headings{QStringLiteral("Назначение"), QStringLiteral("Задача"), QStringLiteral("Управление"),
                               QStringLiteral("Подсказка")};
    // heading, paragraph, empty line; the last section has no empty line after it
    ASSERT_GE(ps.size(), 11);
    for (int s = 0; s < 4; ++s) {
        const Paragraph& heading = ps[3 * s];
        EXPECT_EQ(heading.text, headings[s]);
        EXPECT_TRUE(isHeading(heading)) << s;
        EXPECT_DOUBLE_EQ(heading.runs.value(0).fontPointSize(), 12.0);
        expectBody(ps[3 * s + 1]);
        if (s < 3) {
            EXPECT_TRUE(ps[3 * s + 2].text.isEmpty()) << s;
        }
    }
    EXPECT_TRUE(ps[1].text.contains(QStringLiteral("двойной щелчок левой кнопкой мыши")));
    EXPECT_TRUE(ps[1].text.contains(QStringLiteral("два быстрых нажатия")));
    EXPECT_TRUE(ps[4].text.contains(QStringLiteral("«очистить»")));
    EXPECT_TRUE(ps[4].text.contains(QStringLiteral("«кисточка»")));
    EXPECT_TRUE(ps[4].text.contains(QStringLiteral("«Время»")));
    EXPECT_TRUE(ps[7].text.contains(QStringLiteral("один раз")));

    // the button's name in the last paragraph is set like the button
    const Paragraph& hint = ps[10];
    int keyRuns = 0;
    QTextDocument document;
    RtfReader::read(storedRtf(0), document);
    const QTextBlock block = document.findBlockByNumber(10);
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        if (isKeyRun(it.fragment().charFormat())) {
            ++keyRuns;
            EXPECT_EQ(it.fragment().text(), QStringLiteral("Подсказка"));
        }
    }
    EXPECT_EQ(keyRuns, 1) << hint.text.toStdString();
}

// "each of the first N hints takes D points; the later ones take none", as the score rule has it
void expectHintRule(const QString& text)
{
    int costly = 0;
    int cost = 0;
    for (int hints = 0; hints < 10; ++hints) {
        const int d = ComputeScore(hints, 60) - ComputeScore(hints + 1, 60);
        if (d > 0) {
            ++costly;
            cost = d;
        }
    }
    const QStringList ordinals{QStringLiteral("одной"), QStringLiteral("двух"), QStringLiteral("трёх"),
                               QStringLiteral("четырёх"), QStringLiteral("пяти"), QStringLiteral("шести")};
    ASSERT_GE(costly, 1);
    ASSERT_LE(costly, ordinals.size());
    EXPECT_TRUE(text.contains(QStringLiteral("каждая из первых %1 подсказок отнимает %2").arg(ordinals[costly - 1]).arg(cost)))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("с %1 и более подсказками — 0").arg(costly))) << text.toStdString();
    EXPECT_EQ(ComputeScore(costly, 60), ComputeScore(costly + 3, 60));
}

// What the help tells the pupil about the score must be what the game counts: the numbers in
// its sentences are read back and checked against the score rule itself.
TEST(HelpDocumentsTest, HelpStatesTheScoreRuleTheGameApplies)
{
    const QList<Paragraph> ps = paragraphs(0);
    ASSERT_GE(ps.size(), 11);
    const QString control = ps[7].text;
    const QString hint = ps[10].text;

    // how a game starts and how it ends: after the score, "Продолжить"; after "Да", "ОК" again
    for (const char* words : {"нажми кнопку ОК", "Enter", "Нажми Продолжить", "нажми Да, а потом ОК", "Нет", "Esc",
                              "сыграем ли ещё раз"})
        EXPECT_TRUE(control.contains(QString::fromUtf8(words))) << words << ": " << control.toStdString();
    EXPECT_FALSE(control.contains(QStringLiteral("по которой ты щёлкнул"))) << control.toStdString();

    // the range of the score
    int lowest = 1000, highest = 0;
    for (int hints = 0; hints <= 8; ++hints)
        for (int seconds = 0; seconds <= 400; seconds += 5) {
            lowest = std::min(lowest, ComputeScore(hints, seconds));
            highest = std::max(highest, ComputeScore(hints, seconds));
        }
    EXPECT_TRUE(control.contains(QStringLiteral("от %1 до %2").arg(lowest).arg(highest))) << control.toStdString();
    // a quicker game never scores less
    for (int seconds = 0; seconds < 400; ++seconds)
        ASSERT_GE(ComputeScore(0, seconds), ComputeScore(0, seconds + 1)) << seconds;
    EXPECT_TRUE(control.contains(QStringLiteral("Чем быстрее")));

    // hints cost points; the pupil is not told which ones come free
    EXPECT_LT(ComputeScore(1, 60), ComputeScore(0, 60));
    EXPECT_TRUE(hint.contains(QStringLiteral("подсказки отнимают очки"))) << hint.toStdString();
    for (const char* invitation : {"не отнимают", "бесплатн", "Шестая", "Каждая подсказка"})
        EXPECT_FALSE(hint.contains(QString::fromUtf8(invitation))) << invitation << ": " << hint.toStdString();
}

// The lesson notes' text as a reader sees it.
QString lessonText(const QString& name)
{
    QFile file(QStringLiteral(HELP_DIR "/lessons/") + name);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QTextDocument document;
    document.setHtml(QString::fromUtf8(file.readAll()));
    return document.toPlainText().simplified();
}

// The teacher's note names the program's own lesson notes, one per school year; each named file
// is one the build installs, and the closing line says where they are.
TEST(HelpDocumentsTest, TeachersNoteNamesTheInstalledLessonNotesAndWhereTheyAre)
{
    const QList<Paragraph> ps = paragraphs(1);
    ASSERT_GE(ps.size(), 9);
    EXPECT_EQ(ps[0].text, QStringLiteral("О методических указаниях"));
    EXPECT_TRUE(isHeading(ps[0]));
    EXPECT_GT(ps[0].block.topMargin(), 0.0);
    EXPECT_GT(ps[0].block.bottomMargin(), 0.0);
    expectBody(ps[1]);

    QFile rules(QStringLiteral(HELP_DIR "/lessons/CMakeLists.txt"));
    ASSERT_TRUE(rules.open(QIODevice::ReadOnly));
    const QString installRule = QString::fromUtf8(rules.readAll());
    const QRegularExpression fileName(QStringLiteral("Файл (lesson-[a-z0-9-]+\\.html)\\."));
    for (const char* grade : {"2 класс", "3 класс", "4 класс"}) {
        SCOPED_TRACE(grade);
        int entries = 0;
        for (int i = 2; i < ps.size(); ++i) {
            if (!ps[i].text.contains(QString::fromUtf8(grade)))
                continue;
            ++entries;
            expectBody(ps[i]);
            EXPECT_TRUE(ps[i - 1].text.isEmpty()); // an empty paragraph before each entry
            const QRegularExpressionMatch m = fileName.match(ps[i].text);
            ASSERT_TRUE(m.hasMatch()) << ps[i].text.toStdString();
            const QString name = m.captured(1);
            QFile note(QStringLiteral(HELP_DIR "/lessons/") + name);
            ASSERT_TRUE(note.open(QIODevice::ReadOnly)) << name.toStdString();
            const QString html = QString::fromUtf8(note.readAll());
            EXPECT_TRUE(html.contains(QString::fromUtf8(grade))) << name.toStdString();
            // what each note must tell the teacher
            for (const char* topic : {"Цель урока", "Подготовка", "Ход урока", "Организационный момент", "Объяснение",
                                      "Практическая работа", "Гимнастика для глаз", "Подведение итогов", "наушник",
                                      "двойной щелчок", "основная кнопка", "левш", "не отпускает кнопку",
                                      "Задержка двойного нажатия", "DoubleClickInterval", "Двойной щелчок",
                                      "Следующий ученик", "F1", "Подсказка", "от 100 до 300"})
                EXPECT_TRUE(lessonText(name).contains(QString::fromUtf8(topic))) << name.toStdString() << ": " << topic;
            // printed on A4, no heading left alone at the foot of a page
            for (const char* rule : {"@page", "size: A4", "break-after: avoid"})
                EXPECT_TRUE(html.contains(QString::fromUtf8(rule))) << name.toStdString() << ": " << rule;
            EXPECT_TRUE(installRule.contains(name)) << name.toStdString() << " is not installed";
        }
        EXPECT_EQ(entries, 1);
    }
    EXPECT_FALSE(ps[1].text.contains(QStringLiteral("книгах")));
    // one name for the teacher's texts
    EXPECT_TRUE(ps[1].text.contains(QStringLiteral("методических рекомендациях"))) << ps[1].text.toStdString();
    for (const Paragraph& p : ps)
        EXPECT_FALSE(p.text.contains(QStringLiteral("записк"))) << p.text.toStdString();

    // the closing notice: the last paragraph with text, wholly bold dark-blue Courier, naming the
    // folder the notes are installed in
    int last = ps.size() - 1;
    while (last > 0 && ps[last].text.isEmpty())
        --last;
    EXPECT_GT(last, 6);
    ASSERT_FALSE(ps[last].runs.isEmpty());
    for (const QTextCharFormat& run : ps[last].runs)
        EXPECT_TRUE(isKeyRun(run)) << ps[last].text.toStdString();
    // the folder of the build's prefix (the program puts its own prefix there when installed elsewhere)
    EXPECT_TRUE(ps[last].text.endsWith(QStringLiteral(" " LESSONS_DIR))) << ps[last].text.toStdString();
    EXPECT_TRUE(ps[last].text.startsWith(QStringLiteral("Методические рекомендации находятся в папке")))
        << ps[last].text.toStdString();
    EXPECT_TRUE(installRule.contains(QStringLiteral("DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/timbrelka/lessons")));
}

// The first second of the program's run at which lamp `lamp` shows `image`; 0 when never.
int firstSecondLit(int lamp, int image)
{
    for (int s = 1; s <= 3600; ++s) {
        const std::vector<LampChange> changes = TotalTimeLamps::changesAt(s);
        if (std::find(changes.begin(), changes.end(), LampChange{lamp, image}) != changes.end())
            return s;
    }
    return 0;
}

// A number the text states in the words of `pattern` (a regular expression with captures); -1
// for each capture when the text does not say it.
QList<int> stated(const QString& text, const QString& pattern)
{
    const QRegularExpressionMatch m = QRegularExpression(pattern).match(text);
    QList<int> numbers;
    for (int i = 1; i <= QRegularExpression(pattern).captureCount(); ++i)
        numbers << (m.hasMatch() ? m.captured(i).toInt() : -1);
    return numbers;
}

// What the lesson notes say of the lamps, the score and the lesson's stages is read back and
// checked against the program's own rules.
TEST(HelpDocumentsTest, LessonNotesStateTheLampsAndTheScoreTheProgramHas)
{
    for (const char* name : {"lesson-grade-2.html", "lesson-grade-3.html", "lesson-grade-4.html"}) {
        SCOPED_TRACE(name);
        const QString text = lessonText(QString::fromLatin1(name));
        ASSERT_FALSE(text.isEmpty());

        // lamps: green for the first m minutes, yellow after m, red after n
        const int green = stated(text, QStringLiteral("первые (\\d+) минут горит зелёная")).value(0);
        const int yellow = stated(text, QStringLiteral("после (\\d+) минут — жёлтая")).value(0);
        const int red = stated(text, QStringLiteral("после (\\d+) минут — красная")).value(0);
        EXPECT_EQ(firstSecondLit(1, TotalTimeLamps::LitGreen), 1);
        EXPECT_EQ(green * 60 + 1, firstSecondLit(2, TotalTimeLamps::LitYellow)) << green;
        EXPECT_EQ(yellow * 60 + 1, firstSecondLit(2, TotalTimeLamps::LitYellow)) << yellow;
        EXPECT_EQ(red * 60 + 1, firstSecondLit(3, TotalTimeLamps::LitRed)) << red;

        // the score: the hints' share, and the time's
        expectHintRule(text);
        const int full = ComputeScore(0, 0);
        const int fullUpTo = stated(text, QStringLiteral("100, если игра длилась не больше (\\d+) минут")).value(0) * 60;
        ASSERT_GT(fullUpTo, 0) << "the time of the full bonus";
        EXPECT_EQ(ComputeScore(0, fullUpTo), full);
        EXPECT_EQ(ComputeScore(0, fullUpTo + 1), full - 1);
        const QList<int> step = stated(text, QStringLiteral("на (\\d+) очко меньше за каждые (\\d+) секунды"));
        const QList<int> none = stated(text, QStringLiteral("с (\\d+) минут (\\d+) секунд — 0"));
        const int zeroFrom = none[0] * 60 + none[1];
        ASSERT_GT(step[1], 0);
        ASSERT_GT(zeroFrom, fullUpTo);
        EXPECT_EQ(ComputeScore(0, zeroFrom), ComputeScore(0, 3600));
        EXPECT_GT(ComputeScore(0, zeroFrom - 1), ComputeScore(0, zeroFrom));
        for (int s = fullUpTo + 1; s + step[1] <= zeroFrom; ++s)
            ASSERT_EQ(ComputeScore(0, s) - ComputeScore(0, s + step[1]), step[0]) << s;
        // the worked example
        const QList<int> example = stated(text, QStringLiteral("(\\d+) подсказки и (\\d+) минуты (\\d+) секунд[а-я]* дают (\\d+) очк"));
        EXPECT_EQ(ComputeScore(example[0], example[1] * 60 + example[2]), example[3]) << text.toStdString();

        // the stages' minutes fill the lesson
        const int length = stated(text, QStringLiteral("Урок длится (\\d+) минут")).value(0);
        QFile file(QStringLiteral(HELP_DIR "/lessons/") + QLatin1String(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(file.readAll());
        int sum = 0, stages = 0;
        for (auto it = QRegularExpression(QStringLiteral("<td class=\"min\">(\\d+)</td>")).globalMatch(html); it.hasNext(); ++stages)
            sum += it.next().captured(1).toInt();
        EXPECT_GE(stages, 5);
        EXPECT_EQ(sum, length);

        // statements found false before
        for (const char* wrong : {"квадратная", "картинки разные", "у нужной клетки", "с 15-й по 20-ю", "кто работает дольше"})
            EXPECT_FALSE(text.contains(QString::fromUtf8(wrong))) << wrong;
    }
}

} // namespace
