/*
 * Points the teacher's document at the lesson notes of the prefix the program runs under. nameIn
 * takes the build's layout, has forProgramIn derive the folder from the program's directory, and
 * passes both paths to replacedIn, which swaps them in the RTF. If the paths are equal, the
 * document isn't touched.
 */
#include "dialogs/LessonNotesFolder.h"

#include "docs/TDoc.h"
#include "docs/TDocList.h"
#include "docs/TDocs.h"

#include <QDir>

namespace {

// A path as RTF text: the three characters RTF reserves escaped.
QByteArray rtfText(const QString& path)
{
    QByteArray out;
    for (const char c : path.toLatin1()) {
        if (c == '\\' || c == '{' || c == '}')
            out += '\\';
        out += c;
    }
    return out;
}

bool isAscii(const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            return false;
    }
    return true;
}

} // namespace

LessonNotesFolder::Layout LessonNotesFolder::configured()
{
    return {QStringLiteral(TIMBRELKA_INSTALL_PREFIX), QStringLiteral(TIMBRELKA_INSTALL_GAMESDIR),
            QStringLiteral(TIMBRELKA_LESSONS_DIR)};
}

QString LessonNotesFolder::forProgramIn(const QString& programDir, const Layout& layout)
{
    QString prefix = QDir::cleanPath(layout.prefix);
    // Without the closing slash, prefix /usr would also match notes under /usrlocal.
    if (!prefix.endsWith(QLatin1Char('/')))
        prefix += QLatin1Char('/');
    const QString notes = QDir::cleanPath(layout.notesDir);
    if (QDir::isAbsolutePath(layout.gamesDir) || !notes.startsWith(prefix))
        return notes;
    const QString dir = QDir::cleanPath(programDir);
    // With prefix /usr, gamesDir games and notes /usr/share/notes, a program in /opt/t/games loses
    // /games and gets /opt/t/share/notes.
    const QString games = QLatin1Char('/') + QDir::cleanPath(layout.gamesDir);
    if (!QDir::isAbsolutePath(dir) || !dir.endsWith(games))
        return notes;
    // the prefix the program runs under, and the notes' place below it
    return QDir::cleanPath(dir.left(dir.size() - games.size()) + QLatin1Char('/') + notes.mid(prefix.size()));
}

QByteArray LessonNotesFolder::replacedIn(const QByteArray& rtf, const QString& from, const QString& to)
{
    // rtfText goes through Latin-1, which cannot hold every character, so other paths leave the
    // text as it is.
    if (from == to || !isAscii(from) || !isAscii(to))
        return rtf;
    QByteArray result = rtf;
    // Both paths are escaped alike, since the search runs on raw RTF.
    return result.replace(rtfText(from), rtfText(to));
}

void LessonNotesFolder::nameIn(TDocs& docs, const QString& programDir)
{
    const Layout layout = configured();
    const QString notes = forProgramIn(programDir, layout);
    TDocList* list = docs.DocList();
    TDoc* teacher = list && list->Count() > 1 ? list->Items(1) : nullptr;
    if (teacher && notes != layout.notesDir)
        teacher->setText(replacedIn(teacher->Text(), layout.notesDir, notes));
}
