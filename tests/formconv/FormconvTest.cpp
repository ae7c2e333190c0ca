// formconv run as a process on good and damaged files.
#include "support/StreamBytes.h"

#include "kit/formstream/FormText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct Result {
    // Stays -1 when the tool does not start, crashes or runs out of time, so a check for any real
    // exit status fails then.
    int status = -1;
    QByteArray out;
    QByteArray err;
};

// Limits for the child process: its data segment (heap and anonymous maps) and the size of the
// files it writes; 0 leaves a limit as it is.
struct Limits {
    // The order of the two fields matters to callers that fill them by position: {0, 64} limits
    // only the file size.
    rlim_t data = 0;
    rlim_t fileSize = 0;
};

Result formconv(const QStringList& args, Limits limits = {})
{
    QProcess p;
    // Runs in the child between fork and exec. The limits stay in force across exec, so they bind
    // the tool and leave the test process alone.
    p.setChildProcessModifier([limits] {
        if (limits.data) {
            // Soft and hard limit are the same, so an ordinary process cannot raise its own again.
            const rlimit r{limits.data, limits.data};
            setrlimit(RLIMIT_DATA, &r);
        }
        if (limits.fileSize) {
            const rlimit r{limits.fileSize, limits.fileSize};
            setrlimit(RLIMIT_FSIZE, &r);
            // An ignored signal stays ignored across exec. Otherwise the signal would end the
            // tool, and the result would be status -1 instead of its error message.
            signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails with EFBIG instead
        }
    });
    p.start(QStringLiteral(FORMCONV_PATH), args);
    Result r;
    // Waits up to 30 seconds. On a timeout p goes out of scope with the process still running, and
    // its destructor kills it.
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit)
        return r;
    r.status = p.exitCode();
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}

// Comes back unchanged from binary and text, but not from reload, which adds the three macro lists
// missing here. ReloadWritesWhatTheComponentsStore depends on that difference.
const QByteArray SampleText =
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

// Every test gets a temporary folder of its own, removed with the fixture. Tests may therefore
// compare the whole folder listing to find files left behind.
class Formconv : public ::testing::Test
{
protected:
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    // A failed ASSERT leaves only this helper: the test is marked as failed but goes on with the
    // file missing.
    void write(const char* name, const QByteArray& data) const
    {
        // Closed, and so flushed, when the helper returns; the tool started afterwards sees all
        // the data.
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
    }
    QByteArray read(const char* name) const
    {
        QFile f(path(name));
        // A missing file and an empty one both give an empty array, so tests that expect no file
        // ask QFile::exists instead.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Exactly one line break, and that at the end: neither a second line nor an unfinished one
    // passes.
    static bool oneLine(const QByteArray& err) { return err.count('\n') == 1 && err.endsWith('\n'); }

    QTemporaryDir dir;
};

TEST_F(Formconv, ConvertsBothWays)
{
    write("docs.txt", SampleText);
    const Result toBinary = formconv({QStringLiteral("binary"), path("docs.txt"), path("docs.bin")});
    EXPECT_EQ(toBinary.status, 0) << toBinary.err.constData();
    EXPECT_TRUE(toBinary.err.isEmpty());
    // The expected bytes come from the library's own conversion. This checks that the tool passes
    // them on unchanged, not that the format itself is right.
    EXPECT_EQ(read("docs.bin"), FormText::formTextToBinary(SampleText));

    // The text command takes no OUT; its result goes to standard output.
    const Result toText = formconv({QStringLiteral("text"), path("docs.bin")});
    EXPECT_EQ(toText.status, 0) << toText.err.constData();
    EXPECT_EQ(toText.out, SampleText);
    EXPECT_TRUE(toText.err.isEmpty());
}

TEST_F(Formconv, DamagedBinaryGivesOneLineWithTheOffset)
{
    const QByteArray good = FormText::formTextToBinary(SampleText);
    // The third entry's offset is the sum of what stands before the kind byte: 4 for the
    // signature, 6 for TDocs and 6 for Docs1 with their length bytes, and 5 for Left, which makes
    // 21.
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
        // Holds also for the data that is good up to its last byte, so the text may not be printed
        // while the reading is still under way.
        EXPECT_TRUE(r.out.isEmpty());
    }
}

TEST_F(Formconv, BrokenTextGivesTheLineAndLeavesOutAlone)
{
    write("out.bin", "previous");
    // The third line lacks its equals sign; the lines before it are good, so the number in the
    // message has to be counted and cannot be a plain 1.
    write("bad.txt", "object Docs1: TDocs\n  Left = 24\n  Top 8\nend\n");
    const Result r = formconv({QStringLiteral("binary"), path("bad.txt"), path("out.bin")});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(oneLine(r.err)) << r.err.constData();
    EXPECT_TRUE(r.err.contains("line 3: ")) << r.err.constData();
    EXPECT_EQ(read("out.bin"), "previous");

    // A file that cannot be opened ends with status 1 like damaged data, not with the 2 of wrong
    // usage.
    const Result missing = formconv({QStringLiteral("text"), path("none.bin")});
    EXPECT_EQ(missing.status, 1);
    EXPECT_TRUE(oneLine(missing.err)) << missing.err.constData();

    write("docs.txt", SampleText);
    const Result unwritable = formconv({QStringLiteral("binary"), path("docs.txt"), path("no/such/dir/out.bin")});
    EXPECT_EQ(unwritable.status, 1);
    EXPECT_TRUE(oneLine(unwritable.err)) << unwritable.err.constData();
}

// Where OUT is not a plain file in a writable folder.
TEST_F(Formconv, OutputIsWrittenIntoWhatOutNames)
{
    write("docs.txt", SampleText);
    const QByteArray binary = FormText::formTextToBinary(SampleText);
    // lstat does not follow links, so a symlink counts as not regular here, whatever it points to.
    const auto isRegular = [](const QString& p) {
        struct stat st {};
        return lstat(QFile::encodeName(p).constData(), &st) == 0 && S_ISREG(st.st_mode);
    };
    // stat follows links, unlike the check above. A missing file gives 0, which differs from the
    // modes expected below.
    const auto modeOf = [](const QString& p) {
        struct stat st {};
        return stat(QFile::encodeName(p).constData(), &st) == 0 ? st.st_mode & 07777 : 0u;
    };

    // a regular file is replaced whole and keeps its mode
    write("out.bin", "previous");
    // Under the common umask of 022 a new file would get 0644, so 0640 afterwards shows that the
    // old mode was carried over.
    ASSERT_EQ(chmod(QFile::encodeName(path("out.bin")).constData(), 0640), 0);
    Result r = formconv({QStringLiteral("binary"), path("docs.txt"), path("out.bin")});
    EXPECT_EQ(r.status, 0) << r.err.constData();
    EXPECT_EQ(read("out.bin"), binary);
    EXPECT_EQ(modeOf(path("out.bin")), 0640u);

    // through a symlink: the target gets the data and keeps its mode, the link stays a link
    write("target.bin", "previous");
    ASSERT_EQ(chmod(QFile::encodeName(path("target.bin")).constData(), 0600), 0);
    // The first argument is the existing file, the second the link to be made.
    ASSERT_TRUE(QFile::link(path("target.bin"), path("link.bin")));
    r = formconv({QStringLiteral("binary"), path("docs.txt"), path("link.bin")});
    EXPECT_EQ(r.status, 0) << r.err.constData();
    // Had the link been replaced by a plain file, symLinkTarget would be empty.
    EXPECT_EQ(QFileInfo(path("link.bin")).symLinkTarget(), path("target.bin"));
    EXPECT_EQ(read("target.bin"), binary);
    EXPECT_EQ(modeOf(path("target.bin")), 0600u);

    // a FIFO is written through to its reader, and stays a FIFO (held open for reading and
    // writing here, so neither side waits; the output fits the pipe's buffer)
    ASSERT_EQ(mkfifo(QFile::encodeName(path("pipe")).constData(), 0600), 0);
    const int fifo = ::open(QFile::encodeName(path("pipe")).constData(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(fifo, 0);
    r = formconv({QStringLiteral("binary"), path("docs.txt"), path("pipe")});
    // Sixteen bytes more than expected, so that surplus output would show as a longer result
    // instead of going unread.
    QByteArray piped(binary.size() + 16, '\0');
    // As the descriptor does not block, an empty pipe gives -1 here instead of hanging the test;
    // the resize below turns that into an empty array, which fails the comparison.
    const ssize_t got = ::read(fifo, piped.data(), size_t(piped.size()));
    ::close(fifo);
    piped.resize(got < 0 ? 0 : got);
    EXPECT_EQ(r.status, 0) << r.err.constData();
    EXPECT_EQ(piped, binary);
    EXPECT_FALSE(isRegular(path("pipe")));

    // character devices: /dev/null takes it, /dev/full refuses it with a message; neither is replaced
    r = formconv({QStringLiteral("binary"), path("docs.txt"), QStringLiteral("/dev/null")});
    EXPECT_EQ(r.status, 0) << r.err.constData();
    EXPECT_FALSE(isRegular(QStringLiteral("/dev/null")));
    // Writes to this device fail as on a full disk, although opening it succeeds.
    r = formconv({QStringLiteral("binary"), path("docs.txt"), QStringLiteral("/dev/full")});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(oneLine(r.err)) << r.err.constData();
    EXPECT_TRUE(r.err.contains("/dev/full: cannot write")) << r.err.constData();
    EXPECT_FALSE(isRegular(QStringLiteral("/dev/full")));
}

TEST_F(Formconv, AWriteErrorLeavesTheOldFileAndNoPart)
{
    // a file size limit below the output stands for a full disk: the write fails part way
    write("docs.txt", SampleText);
    write("out.bin", "previous");
    const QByteArray binary = FormText::formTextToBinary(SampleText);
    // The limit below is 64 bytes, so a shorter output would fit and no write would fail.
    ASSERT_GT(binary.size(), 64);
    // The limit counts for regular files and not for pipes, so the error message still gets
    // through.
    const Result r = formconv({QStringLiteral("binary"), path("docs.txt"), path("out.bin")}, {0, 64});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(oneLine(r.err)) << r.err.constData();
    EXPECT_TRUE(r.err.contains("cannot write")) << r.err.constData();
    EXPECT_EQ(read("out.bin"), "previous");
    // Hidden and System are listed too, as a temporary file might carry a name that starts with a
    // dot. The listing is sorted by name, which gives the order expected here.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System), (QStringList{"docs.txt", "out.bin"}))
        << "no temporary file left behind";
}

TEST_F(Formconv, ABadTextOfTenMegabytesFailsAtItsLineInBoundedMemory)
{
    // the second line is ten million '<': refused there, without taking every token first
    write("big.txt", "object Docs1: TDocs\n" + QByteArray(10'000'000, '<') + "\nend\n");
    Limits limits;
#if !defined(__SANITIZE_ADDRESS__)
    // 256 MB. Not set under AddressSanitizer, whose own large memory maps would run into the
    // limit.
    limits.data = 256u << 20;  // what a reader that kept every token would exceed many times
#endif
    const Result r = formconv({QStringLiteral("binary"), path("big.txt"), path("big.bin")}, limits);
    // Only the first 300 bytes are shown, in case a message should quote the huge line.
    EXPECT_EQ(r.status, 1) << r.err.left(300).constData();
    EXPECT_TRUE(oneLine(r.err)) << r.err.left(300).constData();
    EXPECT_TRUE(r.err.contains("line 2: ")) << r.err.left(300).constData();
    EXPECT_FALSE(QFile::exists(path("big.bin")));

    // and a good one of 64k documents (over 1 MB of text) converts whole
    write("many.txt", "object Docs1: TDocs\n  List = <" + QByteArray("\n    item\n      Title = 'a'\n    end").repeated(65536)
                          + ">\nend\n");
    // Runs under the same memory limit as the bad text. Each document is 35 characters, so the
    // text comes to about 2.3 MB.
    const Result many = formconv({QStringLiteral("binary"), path("many.txt"), path("many.bin")}, limits);
    EXPECT_EQ(many.status, 0) << many.err.left(300).constData();
    const Result back = formconv({QStringLiteral("reload"), path("many.bin"), path("again.bin")});
    EXPECT_EQ(back.status, 0) << back.err.left(300).constData();
    const QByteArray again = read("again.bin");
    // Looks for the length 5, the name, the text kind 6, the length 1 and the letter. The literal
    // is split before the a, which is a hex digit and would otherwise become part of the escape.
    EXPECT_EQ(again.count(QByteArray("\x05Title\x06\x01" "a")), 65536);
}

TEST_F(Formconv, RunningOutOfMemoryEndsWithOneLineAndStatusOneAndWritesNothing)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's allocator reports running out of memory on its own";
#endif
    // four million empty documents (8 MB), under data limits that run out at different places:
    // starting up, reading the documents, writing them back
    const QByteArray many = "TPF0\x05TDocs\x05" "Docs1\x04List\x0e" + QByteArray("\x01\x00", 2).repeated(4 << 20)
                            + QByteArray(3, '\0');
    // Each document is the two bytes 1 and 0, an item mark and its end, so 4,194,304 of them make
    // 8 MB. The three zeros after them end the list, the properties of Docs1 and its child
    // objects.
    write("many.bin", many);
    // Where the memory runs out depends on the limit, so each command is tried under several; the
    // message and status must be the same at every stage.
    const struct {
        QStringList args;
        rlim_t megabytes;
    } runs[] = {
        {{"reload", path("many.bin"), path("out.bin")}, 48},
        {{"reload", path("many.bin"), path("out.bin")}, 160},
        {{"reload", path("many.bin"), path("out.bin")}, 400},
        {{"text", path("many.bin")}, 48},
        {{"text", path("many.bin")}, 160},
    };
    {
        for (const auto& run : runs) {
            Limits limits;
            // Megabytes to bytes: 48 becomes 50,331,648.
            limits.data = run.megabytes << 20;
            const Result r = formconv(run.args, limits);
            const std::string what = run.args.first().toStdString() + " under " + std::to_string(run.megabytes) + " MB";
            EXPECT_EQ(r.status, 1) << what << ": " << r.err.left(300).constData();
            EXPECT_TRUE(oneLine(r.err)) << what << ": " << r.err.left(300).constData();
            EXPECT_TRUE(r.err.contains("not enough memory")) << what << ": " << r.err.left(300).constData();
            // Only the input may be there: neither OUT nor a temporary file, for the text runs as
            // well.
            EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{"many.bin"}) << what;
        }
    }
}

// Each integer of a form shows as the component that stores it types it, whatever kind it was
// stored in; a number outside that type is refused.
TEST_F(Formconv, IntegersShowAsTheirComponentsTypeThem)
{
    using streamtest::B;
    using streamtest::S;
    // Bytes are stored lowest first. FE FF is -2 in 16 bits and shows as 4294967294 for the
    // unsigned SleepPerPixel, while 00 80 FF FF is -32768 for the signed Top. ImageIndex and Width
    // hold the same bytes and show as -1 and 4294967295, so it is the name that decides.
    const struct {
        const char* name;
        QByteArray stored;
        const char* shown;
    } cases[] = {
        {"mSeconds", B({2, 0xFF}), "4294967295"},
        {"SleepPerPixel", B({3, 0xFE, 0xFF}), "4294967294"},
        {"ImageIndex", B({4, 0xFF, 0xFF, 0xFF, 0xFF}), "-1"},
        {"Left", B({4, 0xFE, 0xFF, 0xFF, 0xFF}), "-2"},
        {"Level", B({4, 0xFD, 0xFF, 0xFF, 0xFF}), "-3"},
        {"SelectDocIndex", B({4, 0xFC, 0xFF, 0xFF, 0xFF}), "-4"},
        {"Selected", B({4, 0xFB, 0xFF, 0xFF, 0xFF}), "-5"},
        {"StateIndex", B({4, 0xFA, 0xFF, 0xFF, 0xFF}), "-6"},
        {"Tag", B({4, 0xF9, 0xFF, 0xFF, 0xFF}), "-7"},
        {"Top", B({4, 0x00, 0x80, 0xFF, 0xFF}), "-32768"},
        {"Width", B({4, 0xFF, 0xFF, 0xFF, 0xFF}), "4294967295"},  // no component's: as its kind reads
    };
    QByteArray values;
    for (const auto& c : cases)
        values += S(c.name) + c.stored;
    // All cases go into one object. The two zeros end its properties and its child objects.
    write("typed.bin", QByteArray("TPF0") + S("TDocs") + S("Docs1") + values + B({0, 0}));
    const Result r = formconv({QStringLiteral("text"), path("typed.bin")});
    ASSERT_EQ(r.status, 0) << r.err.constData();
    // The search takes in the indent and the line break, so a longer name or number cannot match
    // by accident.
    for (const auto& c : cases)
        EXPECT_TRUE(r.out.contains("  " + QByteArray(c.name) + " = " + c.shown + "\n")) << c.name << ":\n" << r.out.constData();

    // Each value just misses its range: -1 lies below an unsigned number, and 4294967295 is what
    // -1 would look like without its sign.
    const struct {
        const char* value;
        const char* error;
    } refused[] = {{"mSeconds = -1", "mSeconds is unsigned"}, {"Tag = 4294967295", "Tag is signed"}};
    for (const auto& c : refused) {
        write("typed.txt", QByteArray("object Docs1: TDocs\n  List = <\n    item\n      MacroBack = <\n        item\n          ")
                               + c.value + "\n        end>\n    end>\nend\n");
        const Result b = formconv({QStringLiteral("binary"), path("typed.txt"), path("typed.out")});
        EXPECT_EQ(b.status, 1) << c.value;
        EXPECT_TRUE(b.err.contains(c.error) && b.err.contains("line 6")) << c.value << ": " << b.err.constData();
    }
}

TEST_F(Formconv, DesignPointsTravelWithTheForm)
{
    // The points stand on both sides of Docs1, so a reload that grouped objects by class would
    // change the order. 4000000000 is above 2147483647, the largest signed 32-bit number, and has
    // to stay unsigned all the way.
    const QByteArray text =
        "object Form7: TForm7\n"
        "  object Point1: TDesignPoint\n"
        "    Left = -3\n"
        "    Top = 40\n"
        "    SleepPerPixel = 5\n"
        "  end\n"
        "  object Docs1: TDocs\n"
        "    List = <>\n"
        "  end\n"
        "  object Point2: TDesignPoint\n"
        "    SleepPerPixel = 4000000000\n"
        "  end\n"
        "end\n";
    write("form.txt", text);
    Result r = formconv({QStringLiteral("binary"), path("form.txt"), path("form.bin")});
    ASSERT_EQ(r.status, 0) << r.err.constData();
    r = formconv({QStringLiteral("reload"), path("form.bin"), path("again.bin")});
    ASSERT_EQ(r.status, 0) << r.err.constData();
    r = formconv({QStringLiteral("text"), path("again.bin")});
    // Only the value of Point1 goes, being the default; the 4000000000 of Point2 is kept.
    EXPECT_EQ(r.out, QByteArray(text).replace("    SleepPerPixel = 5\n", "")) << "in stored order; 5 is the default";
}

TEST_F(Formconv, UsageAndHelp)
{
    const Result help = formconv({QStringLiteral("--help")});
    EXPECT_EQ(help.status, 0);
    for (const char* line : {"formconv text IN", "formconv binary IN OUT", "formconv reload IN OUT"})
        EXPECT_TRUE(help.out.contains(line)) << help.out.constData();

    // In turn: no command, an unknown one, IN missing, OUT missing, and one argument too many. The
    // files named do not exist, yet the status is 2 and not 1, so the arguments are judged before
    // a file is opened.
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
    write("docs.bin", FormText::formTextToBinary(SampleText));
    const Result reload = formconv({QStringLiteral("reload"), path("docs.bin"), path("out.bin")});
    EXPECT_EQ(reload.status, 0) << reload.err.constData();
    EXPECT_TRUE(reload.err.isEmpty());
    // Differs from SampleText by MacroDemo, MacroNext and MacroPrev, which the components store
    // even when empty. The other lines must come through unchanged.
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
    // The text form is worked out only when the comparison fails, to make the difference readable.
    EXPECT_EQ(read("out.bin"), FormText::formTextToBinary(expected)) << FormText::formBinaryToText(read("out.bin")).constData();

    // damaged data: one line naming the offset, nothing written
    write("cut.bin", FormText::formTextToBinary(SampleText).left(40));
    const Result cut = formconv({QStringLiteral("reload"), path("cut.bin"), path("cut.out")});
    EXPECT_EQ(cut.status, 1);
    EXPECT_TRUE(oneLine(cut.err)) << cut.err.constData();
    EXPECT_TRUE(cut.err.contains("offset")) << cut.err.constData();
    EXPECT_FALSE(QFile::exists(path("cut.out")));

    // a value the list's reading reports: the message, and nothing written
    write("odd.bin", FormText::formTextToBinary("object Docs1: TDocs\n  List = <\n    item\n      Colour = 3\n    end>\nend\n"));
    // The list reports such a value and carries on, as StoredFormTest shows, so the tool has to
    // turn the report into a failure itself instead of writing a shortened list.
    const Result odd = formconv({QStringLiteral("reload"), path("odd.bin"), path("odd.out")});
    EXPECT_EQ(odd.status, 1);
    EXPECT_TRUE(oneLine(odd.err)) << odd.err.constData();
    EXPECT_TRUE(odd.err.contains("Property Colour does not exist in TDocCollectionItem.")) << odd.err.constData();
    EXPECT_FALSE(QFile::exists(path("odd.out")));

    // a stream cut inside the second document: the list's own message and the form's, on one line
    const QByteArray two = FormText::formTextToBinary("object Docs1: TDocs\n  List = <\n    item\n      Title = 'A'\n    end\n"
                                                 "    item\n      Title = 'B'\n    end>\nend\n");
    // The two bytes before the B are its kind and length, so the data ends right behind the second
    // item's name Title.
    write("second.bin", two.left(two.indexOf("B") - 2));
    const Result second = formconv({QStringLiteral("reload"), path("second.bin"), path("second.out")});
    EXPECT_EQ(second.status, 1);
    EXPECT_TRUE(oneLine(second.err)) << second.err.constData();
    // Two offsets on one line: the list reports the cut and ends its reading, then the form's own
    // reading meets the end of the data as well.
    EXPECT_EQ(second.err.count("at offset"), 2) << second.err.constData();
    EXPECT_FALSE(QFile::exists(path("second.out")));

    // a class the tool cannot reload
    write("button.bin", FormText::formTextToBinary("object Form1: TForm1\n  object Button1: TButton\n  end\nend\n"));
    // The button is a child of the form, so one object of an unsupported class is enough to refuse
    // the whole file.
    const Result button = formconv({QStringLiteral("reload"), path("button.bin"), path("button.out")});
    EXPECT_EQ(button.status, 1);
    EXPECT_TRUE(oneLine(button.err)) << button.err.constData();
    EXPECT_FALSE(QFile::exists(path("button.out")));
}

} // namespace
