// formconv run as a process on good and damaged files.
#include "support/StreamBytes.h"

#include "kit/formstream/FormText.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct Result {
    int status = -1;
    QByteArray out;
    QByteArray err;
};

Result formconv(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral(FORMCONV_PATH), args);
    Result r;
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit)
        return r;
    r.status = p.exitCode();
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}

const QByteArray kText =
    "object Docs1: TDocs\n"
    "  RichEdit = RichEdit1\n"
    "  Left = 24\n"
    "  List = <\n"
    "    item\n"
    "      Title = #207#240#232#226#229#242\n"
    "      MacroBack = <>\n"
    "      Visible = False\n"
    "    end>\n"
    "  Selected = 0\n"
    "end\n";

class Formconv : public ::testing::Test
{
protected:
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    void write(const char* name, const QByteArray& data) const
    {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
    }
    QByteArray read(const char* name) const
    {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static bool oneLine(const QByteArray& err) { return err.count('\n') == 1 && err.endsWith('\n'); }

    QTemporaryDir dir;
};

TEST_F(Formconv, ConvertsBothWays)
{
    write("docs.txt", kText);
    const Result toBinary = formconv({QStringLiteral("binary"), path("docs.txt"), path("docs.bin")});
    EXPECT_EQ(toBinary.status, 0) << toBinary.err.constData();
    EXPECT_TRUE(toBinary.err.isEmpty());
    EXPECT_EQ(read("docs.bin"), kit::formTextToBinary(kText));

    const Result toText = formconv({QStringLiteral("text"), path("docs.bin")});
    EXPECT_EQ(toText.status, 0) << toText.err.constData();
    EXPECT_EQ(toText.out, kText);
    EXPECT_TRUE(toText.err.isEmpty());
}

TEST_F(Formconv, DamagedBinaryGivesOneLineWithTheOffset)
{
    const QByteArray good = kit::formTextToBinary(kText);
    const std::pair<QByteArray, const char*> damaged[] = {
        {good.left(good.size() / 2), "found the end of the data at offset "},
        {good.left(good.size() - 1), "at offset " },
        {QByteArray("TPF0") + streamtest::S("TDocs") + streamtest::S("Docs1") + streamtest::S("Left") + streamtest::B({5}),
         "unknown value kind 5 at offset 21"},
        {QByteArray("MZ\x90"), "expected the signature TPF0 at offset 0"},
        {QByteArray(), "at offset 0"},
    };
    for (const auto& [data, message] : damaged) {
        write("bad.bin", data);
        const Result r = formconv({QStringLiteral("text"), path("bad.bin")});
        EXPECT_EQ(r.status, 1);
        EXPECT_TRUE(oneLine(r.err)) << r.err.constData();
        EXPECT_TRUE(r.err.contains(message)) << r.err.constData();
        EXPECT_TRUE(r.err.startsWith("formconv: ")) << r.err.constData();
        EXPECT_TRUE(r.out.isEmpty());
    }
}

TEST_F(Formconv, BrokenTextGivesTheLineAndLeavesOutAlone)
{
    write("out.bin", "previous");
    write("bad.txt", "object Docs1: TDocs\n  Left = 24\n  Top 8\nend\n");
    const Result r = formconv({QStringLiteral("binary"), path("bad.txt"), path("out.bin")});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(oneLine(r.err)) << r.err.constData();
    EXPECT_TRUE(r.err.contains("line 3: ")) << r.err.constData();
    EXPECT_EQ(read("out.bin"), "previous");

    const Result missing = formconv({QStringLiteral("text"), path("none.bin")});
    EXPECT_EQ(missing.status, 1);
    EXPECT_TRUE(oneLine(missing.err)) << missing.err.constData();

    write("docs.txt", kText);
    const Result unwritable = formconv({QStringLiteral("binary"), path("docs.txt"), path("no/such/dir/out.bin")});
    EXPECT_EQ(unwritable.status, 1);
    EXPECT_TRUE(oneLine(unwritable.err)) << unwritable.err.constData();
}

TEST_F(Formconv, UsageAndHelp)
{
    const Result help = formconv({QStringLiteral("--help")});
    EXPECT_EQ(help.status, 0);
    for (const char* line : {"formconv text IN", "formconv binary IN OUT", "formconv reload IN OUT"})
        EXPECT_TRUE(help.out.contains(line)) << help.out.constData();

    const QStringList wrong[] = {
        {},
        {QStringLiteral("txt"), path("a")},
        {QStringLiteral("text")},
        {QStringLiteral("binary"), path("a")},
        {QStringLiteral("text"), path("a"), path("b")},
    };
    for (const QStringList& args : wrong) {
        const Result r = formconv(args);
        EXPECT_EQ(r.status, 2) << args.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains("Usage:"));
        EXPECT_TRUE(r.out.isEmpty());
    }
}

TEST_F(Formconv, ReloadWritesWhatTheComponentsStore)
{
    write("docs.bin", kit::formTextToBinary(kText));
    const Result reload = formconv({QStringLiteral("reload"), path("docs.bin"), path("out.bin")});
    EXPECT_EQ(reload.status, 0) << reload.err.constData();
    EXPECT_TRUE(reload.err.isEmpty());
    const QByteArray expected =
        "object Docs1: TDocs\n"
        "  RichEdit = RichEdit1\n"
        "  Left = 24\n"
        "  List = <\n"
        "    item\n"
        "      Title = #207#240#232#226#229#242\n"
        "      MacroBack = <>\n"
        "      MacroDemo = <>\n"
        "      MacroNext = <>\n"
        "      MacroPrev = <>\n"
        "      Visible = False\n"
        "    end>\n"
        "  Selected = 0\n"
        "end\n";
    EXPECT_EQ(read("out.bin"), kit::formTextToBinary(expected)) << kit::formBinaryToText(read("out.bin")).constData();

    // damaged data: one line naming the offset, nothing written
    write("cut.bin", kit::formTextToBinary(kText).left(40));
    const Result cut = formconv({QStringLiteral("reload"), path("cut.bin"), path("cut.out")});
    EXPECT_EQ(cut.status, 1);
    EXPECT_TRUE(oneLine(cut.err)) << cut.err.constData();
    EXPECT_TRUE(cut.err.contains("offset")) << cut.err.constData();
    EXPECT_FALSE(QFile::exists(path("cut.out")));

    // a value the list's reading reports: the message, and nothing written
    write("odd.bin", kit::formTextToBinary("object Docs1: TDocs\n  List = <\n    item\n      Colour = 3\n    end>\nend\n"));
    const Result odd = formconv({QStringLiteral("reload"), path("odd.bin"), path("odd.out")});
    EXPECT_EQ(odd.status, 1);
    EXPECT_TRUE(oneLine(odd.err)) << odd.err.constData();
    EXPECT_TRUE(odd.err.contains("Property Colour does not exist in TDocCollectionItem.")) << odd.err.constData();
    EXPECT_FALSE(QFile::exists(path("odd.out")));

    // a stream cut inside the second document: the list's own message and the form's, on one line
    const QByteArray two = kit::formTextToBinary("object Docs1: TDocs\n  List = <\n    item\n      Title = 'A'\n    end\n"
                                                 "    item\n      Title = 'B'\n    end>\nend\n");
    write("second.bin", two.left(two.indexOf("B") - 2));
    const Result second = formconv({QStringLiteral("reload"), path("second.bin"), path("second.out")});
    EXPECT_EQ(second.status, 1);
    EXPECT_TRUE(oneLine(second.err)) << second.err.constData();
    EXPECT_EQ(second.err.count("at offset"), 2) << second.err.constData();
    EXPECT_FALSE(QFile::exists(path("second.out")));

    // a class the tool cannot reload
    write("button.bin", kit::formTextToBinary("object Form1: TForm1\n  object Button1: TButton\n  end\nend\n"));
    const Result button = formconv({QStringLiteral("reload"), path("button.bin"), path("button.out")});
    EXPECT_EQ(button.status, 1);
    EXPECT_TRUE(oneLine(button.err)) << button.err.constData();
    EXPECT_FALSE(QFile::exists(path("button.out")));
}

} // namespace
