// Where the teacher's document says the lesson notes are: the folder of the prefix the program
// runs under, which need not be the build's.
#include "dialogs/LessonNotesFolder.h"
#include "dialogs/TForm7.h"
#include "docs/TDoc.h"
#include "docs/TDocList.h"
#include "docs/TDocs.h"
#include "kit/controls/RichEdit.h"

#include <gtest/gtest.h>

namespace {

TEST(LessonNotesFolderTest, FollowsThePrefixTheProgramRunsUnder)
{
    const LessonNotesFolder::Layout local{QStringLiteral("/usr/local"), QStringLiteral("games"),
                                          QStringLiteral("/usr/local/share/doc/timbrelka/lessons")};
    const LessonNotesFolder::Layout root{QStringLiteral("/"), QStringLiteral("games"),
                                         QStringLiteral("/share/doc/timbrelka/lessons")};
    const LessonNotesFolder::Layout nested{QStringLiteral("/usr/local"), QStringLiteral("lib/games/"),
                                           QStringLiteral("/usr/local/share/doc/timbrelka/lessons")};
    const LessonNotesFolder::Layout absolute{QStringLiteral("/usr/local"), QStringLiteral("/opt/games"),
                                             QStringLiteral("/usr/local/share/doc/timbrelka/lessons")};
    const LessonNotesFolder::Layout elsewhere{QStringLiteral("/usr/local"), QStringLiteral("games"),
                                              QStringLiteral("/srv/lessons")};
    const struct {
        const char* programDir;
        const LessonNotesFolder::Layout& layout;
        const char* notes;
    } cases[] = {
        {"/usr/local/games", local, "/usr/local/share/doc/timbrelka/lessons"},
        // the Debian package made from a build for /usr/local
        {"/usr/games", local, "/usr/share/doc/timbrelka/lessons"},
        {"/home/teacher/school/games/", local, "/home/teacher/school/share/doc/timbrelka/lessons"},
        {"/opt/x/../timbrelka/games", local, "/opt/timbrelka/share/doc/timbrelka/lessons"},
        {"/games", local, "/share/doc/timbrelka/lessons"},
        {"/usr/games", root, "/usr/share/doc/timbrelka/lessons"},
        {"/usr/lib/games", nested, "/usr/share/doc/timbrelka/lessons"},
        // not installed: the build's folder, where cmake --install puts them
        {"/work/build/app", local, "/usr/local/share/doc/timbrelka/lessons"},
        {"/usr/bin", local, "/usr/local/share/doc/timbrelka/lessons"},
        {"/home/mygames", local, "/usr/local/share/doc/timbrelka/lessons"},
        {"games", local, "/usr/local/share/doc/timbrelka/lessons"},
        {"", local, "/usr/local/share/doc/timbrelka/lessons"},
        {"/usr/games", absolute, "/usr/local/share/doc/timbrelka/lessons"},
        {"/usr/games", elsewhere, "/srv/lessons"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LessonNotesFolder::forProgramIn(QString::fromUtf8(c.programDir), c.layout).toStdString(),
                  std::string(c.notes))
            << c.programDir << " with games in " << c.layout.gamesDir.toStdString();
    }
}

TEST(LessonNotesFolderTest, TheConfiguredFolderIsTheBuildsAndTheProgramsOwnInTheBuildTree)
{
    const LessonNotesFolder::Layout layout = LessonNotesFolder::configured();
    EXPECT_EQ(layout.notesDir, QStringLiteral(LESSONS_DIR));
    EXPECT_TRUE(layout.notesDir.startsWith(layout.prefix)) << layout.notesDir.toStdString();
    EXPECT_TRUE(layout.notesDir.endsWith(QStringLiteral("/share/doc/timbrelka/lessons"))) << layout.notesDir.toStdString();
}

TEST(LessonNotesFolderTest, ReplacesTheFolderAsRtfWritesIt)
{
    const QByteArray rtf = "{\\b\\f2\\cf2 \\'cf\\'e0\\'ef\\'ea\\'e0 /usr/local/share/doc/timbrelka/lessons}{\\par }";
    const QString from = QStringLiteral("/usr/local/share/doc/timbrelka/lessons");
    EXPECT_EQ(LessonNotesFolder::replacedIn(rtf, from, QStringLiteral("/usr/share/doc/timbrelka/lessons")),
              QByteArray("{\\b\\f2\\cf2 \\'cf\\'e0\\'ef\\'ea\\'e0 /usr/share/doc/timbrelka/lessons}{\\par }"));
    // RTF's own characters in a path are escaped
    EXPECT_EQ(LessonNotesFolder::replacedIn(rtf, from, QStringLiteral("/srv/{school}\\x")),
              QByteArray("{\\b\\f2\\cf2 \\'cf\\'e0\\'ef\\'ea\\'e0 /srv/\\{school\\}\\\\x}{\\par }"));
    // a folder RTF would need another code page for, or a document without the folder, is left
    EXPECT_EQ(LessonNotesFolder::replacedIn(rtf, from, QStringLiteral("/home/учитель/share")), rtf);
    EXPECT_EQ(LessonNotesFolder::replacedIn(rtf, QStringLiteral("/opt/none"), QStringLiteral("/usr")), rtf);
}

// The help window's teacher document, as shown, names the folder of the prefix it is given.
TEST(LessonNotesFolderTest, TheTeachersDocumentShowsTheFolderOfTheProgramsPrefix)
{
    TForm7 help;
    TDocs* docs = help.component<TDocs>(QStringLiteral("Docs1"));
    ASSERT_NE(docs, nullptr);
    ASSERT_GE(docs->Count(), 2);
    const QByteArray stored = docs->DocList()->Items(1)->Text();
    ASSERT_TRUE(stored.contains(LESSONS_DIR));

    // in the build tree the build's folder stays
    LessonNotesFolder::nameIn(*docs, QStringLiteral("/work/build/app"));
    EXPECT_EQ(docs->DocList()->Items(1)->Text(), stored);

    LessonNotesFolder::nameIn(*docs, QStringLiteral("/opt/school/games"));
    docs->setSelIndex(1);
    const RichEdit* text = help.findChild<RichEdit*>(QStringLiteral("RichEdit1"));
    ASSERT_NE(text, nullptr);
    const QString shown = text->toPlainText().trimmed();
    EXPECT_TRUE(shown.endsWith(QStringLiteral(" /opt/school/share/doc/timbrelka/lessons"))) << shown.toStdString();
    EXPECT_FALSE(shown.contains(QStringLiteral(LESSONS_DIR))) << shown.toStdString();
    // the help itself is left as it is
    EXPECT_FALSE(docs->DocList()->Items(0)->Text().contains("/opt/school"));
}

} // namespace
