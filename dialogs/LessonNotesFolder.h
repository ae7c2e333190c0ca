// Where the teacher's lesson notes are for the running program. The build names the folder it
// installs them into; a program installed under another prefix (a package made from the same
// build, cmake --install --prefix) finds its own prefix from where it runs.
#pragma once

#include <QByteArray>
#include <QString>

class TDocs;

class LessonNotesFolder
{
public:
    struct Layout
    {
        QString prefix;   // the build's install prefix, absolute
        QString gamesDir; // where the game goes, relative to the prefix or absolute
        QString notesDir; // where the notes go, absolute
    };

    // The build's layout.
    static Layout configured();
    // The notes' folder for a program in programDir: notesDir moved to the prefix programDir
    // stands in when it ends with the relative gamesDir; notesDir otherwise.
    static QString forProgramIn(const QString& programDir, const Layout& layout);
    // The teacher's RTF with the folder `from` replaced by `to`; unchanged when `to` is not ASCII
    // or `from` does not occur.
    static QByteArray replacedIn(const QByteArray& rtf, const QString& from, const QString& to);
    // Names the folder for a program in programDir in the teacher's document, the second of docs.
    static void nameIn(TDocs& docs, const QString& programDir);
};
