// Build-time generator of the game's asset catalogue: renders the illustrations and makes every
// derived picture, sprite, sound and icon in its stored format.
//
//   assetgen --svg-dir DIR --out-dir DIR [--icon ICON.svg] [--preview-dir DIR] [--stats]

#include "assets/tools/BookMotif.h"
#include "assets/tools/BrushSprite.h"
#include "assets/tools/DibWriter.h"
#include "assets/tools/IcoWriter.h"
#include "assets/tools/Obscurer.h"
#include "assets/tools/SoundSynth.h"
#include "assets/tools/WavWriter.h"

// assets
#include "assets/AssetCatalogue.h"

// Qt
#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QStringList>
#include <QSvgRenderer>
#include <QTextStream>

// std
#include <algorithm>
#include <cstdio>
#include <map>
#include <stdexcept>
#include <vector>

namespace {

namespace Catalogue = AssetCatalogue;

// Settings from the command line. Empty strings mean "not given": parseOptions insists on svgDir
// and outDir, while an empty icon or previewDir makes generate skip that output.
struct Options
{
    QString svgDir;
    QString outDir;
    QString icon;
    QString previewDir;
    bool stats = false;
};

// Ends the run with a message meant for the user. The helpers throw it instead of returning error
// codes, and main prints it and returns 1.
class GenerationError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

Options parseOptions(const QStringList& args)
{
    Options options;
    // Starts at 1 because the first argument is the program's name.
    for (int i = 1; i < args.size(); ++i) {
        const QString& arg = args.at(i);
        // Takes the argument after the current option. It advances the loop's own index, so the
        // value is not read again as an option; `arg` still refers to the option's name for the
        // message.
        auto value = [&]() {
            if (i + 1 >= args.size())
                throw GenerationError(QStringLiteral("option %1 needs a value").arg(arg).toStdString());
            return args.at(++i);
        };
        if (arg == QLatin1String("--svg-dir"))
            options.svgDir = value();
        else if (arg == QLatin1String("--out-dir"))
            options.outDir = value();
        else if (arg == QLatin1String("--icon"))
            options.icon = value();
        else if (arg == QLatin1String("--preview-dir"))
            options.previewDir = value();
        else if (arg == QLatin1String("--stats"))
            options.stats = true;
        else
            throw GenerationError(QStringLiteral("unknown option %1").arg(arg).toStdString());
    }
    // Checked after the loop so that options may come in any order; a directory given as an empty
    // string counts as missing.
    if (options.svgDir.isEmpty() || options.outDir.isEmpty())
        throw GenerationError("usage: assetgen --svg-dir DIR --out-dir DIR [--icon ICON.svg] [--preview-dir DIR] [--stats]");
    return options;
}

// Every illustration must be present and readable before anything is written.
std::map<QString, QString> findIllustrations(const QString& svgDir)
{
    QStringList names;
    for (int n = 1; n <= Catalogue::PictureCount; ++n)
        names << QStringLiteral("clear%1.svg").arg(n);
    names << QStringLiteral("cover.svg");

    std::map<QString, QString> found;
    // Problems are collected rather than thrown at once, so one run reports every missing or
    // unreadable illustration.
    QStringList problems;
    for (const QString& name : names) {
        const QString path = QDir(svgDir).filePath(name);
        if (!QFileInfo::exists(path)) {
            problems << QStringLiteral("missing illustration %1").arg(path);
            continue;
        }
        // Loaded here only to test it; renderSvg loads the file again when it draws.
        QSvgRenderer renderer(path);
        if (!renderer.isValid()) {
            problems << QStringLiteral("illustration %1 is not a readable SVG").arg(path);
            continue;
        }
        found[name] = path;
    }
    if (!problems.isEmpty())
        throw GenerationError(problems.join(QLatin1Char('\n')).toStdString()
                              + "\nThe seven scene illustrations clear1.svg..clear7.svg (600x480) and cover.svg "
                                "(609x491) are needed; no asset was written.");
    // Reached only when each name passed both tests, so generate can look names up with at().
    return found;
}

// on white, or with its transparency kept when `background` is transparent
QImage renderSvg(const QString& path, int width, int height, const QColor& background = Qt::white)
{
    QSvgRenderer renderer(path);
    // An opaque background needs no alpha channel; a transparent one gets the premultiplied
    // format, which QPainter handles best.
    QImage image(width, height, background.alpha() < 255 ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    // A new QImage has undefined contents, so it must be filled before anything is drawn with
    // partial coverage.
    image.fill(background);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The target rectangle is the whole image, so the drawing is stretched to the requested size
    // whatever size the SVG declares.
    renderer.render(&painter, QRectF(0, 0, width, height));
    return image;
}

// Mean luma (0.299 R + 0.587 G + 0.114 B), 0..255.
double meanBrightness(const QImage& image)
{
    // The conversion lets each line be read as QRgb values and also admits the 8-bit grey pictures
    // from Obscurer. The three weights add up to 1, so for a grey picture the result is its plain
    // mean level.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    double sum = 0.0;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x)
            sum += 0.299 * qRed(line[x]) + 0.587 * qGreen(line[x]) + 0.114 * qBlue(line[x]);
    }
    return sum / (double(rgb.width()) * rgb.height());
}

void writeFile(const QString& dir, const QString& name, const QByteArray& bytes)
{
    // QSaveFile writes to a temporary file and replaces the target only in commit(), so a failed
    // write leaves an earlier file of that name as it was. The tests run left to right, and commit
    // is not reached after a short write.
    QSaveFile file(QDir(dir).filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw GenerationError(QStringLiteral("cannot write %1: %2").arg(file.fileName(), file.errorString()).toStdString());
}

QByteArray pngBytes(const QImage& image)
{
    QByteArray bytes;
    // The buffer stores what is written to it directly in `bytes`, so the PNG is encoded without a
    // file on disk.
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG"))
        throw GenerationError("cannot encode a PNG picture");
    return bytes;
}

// pictures side by side, scaled to cellWidth, `columns` to a row, on a light grey sheet
QImage contactSheet(const std::vector<QImage>& pictures, int columns, int cellWidth)
{
    const int gap = 8;
    // Cells have the 5:4 shape of the 600x480 pictures: a width of 200 gives a height of 160.
    const int cellHeight = cellWidth * 4 / 5;
    // Rounds up so that a part-filled last row gets its place: 7 pictures in 4 columns need (7 +
    // 3) / 4 = 2 rows.
    const int rows = (int(pictures.size()) + columns - 1) / columns;
    // One gap comes before the first cell and one after each cell. Two rows of four 200-pixel
    // cells make a sheet of 840 by 344.
    QImage sheet(gap + columns * (cellWidth + gap), gap + rows * (cellHeight + gap), QImage::Format_RGB32);
    sheet.fill(qRgb(224, 224, 224));
    QPainter painter(&sheet);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        // Fills row by row: in 4 columns the picture at index 5 goes to column 1, row 1, with its
        // corner at (216, 176) for 200-pixel cells.
        const int col = int(i) % columns;
        const int row = int(i) / columns;
        painter.drawImage(QRect(gap + col * (cellWidth + gap), gap + row * (cellHeight + gap), cellWidth, cellHeight),
                          pictures[i].convertToFormat(QImage::Format_RGB32));
    }
    return sheet;
}

// Makes all the assets in one pass. The clear pictures and their obscured variants are kept in
// memory, because the variants need the average over all clear pictures and the preview and
// statistics use the same results again.
void generate(const Options& options)
{
    // Comes before the output directory is created, so a missing illustration leaves nothing
    // behind.
    const auto illustrations = findIllustrations(options.svgDir);
    if (!QDir().mkpath(options.outDir))
        throw GenerationError(QStringLiteral("cannot create %1").arg(options.outDir).toStdString());

    std::vector<QImage> clear;
    std::vector<double> clearMean;
    for (int n = 1; n <= Catalogue::PictureCount; ++n) {
        clear.push_back(renderSvg(illustrations.at(QStringLiteral("clear%1.svg").arg(n)),
                                  Catalogue::Clear.width, Catalogue::Clear.height));
        clearMean.push_back(meanBrightness(clear.back()));
    }
    double averageClear = 0.0;
    // Dividing each term gives the mean directly; it is the reference for the lightness offsets
    // below.
    for (double m : clearMean)
        averageClear += m / Catalogue::PictureCount;

    // Each obscured picture keeps a little of its scene's own lightness, while the seven together
    // average exactly the variant's tuned grey level.
    std::vector<std::vector<QImage>> fuzzy(Catalogue::VariantCount + 1);
    // One slot more than there are variants, so that variant numbers from 1 index directly and
    // slot 0 stays empty. Pictures are stored from 0, hence the n - 1 for them.
    std::vector<double> fuzzyMean(Catalogue::VariantCount + 1, 0.0);
    for (int v = 1; v <= Catalogue::VariantCount; ++v)
        for (int n = 1; n <= Catalogue::PictureCount; ++n) {
            // A quarter of the scene's difference from the average is kept, limited to 8 levels: a
            // scene 20 levels lighter gets +5, one 40 levels lighter gets +8 instead of +10.
            const double offset = std::clamp(0.25 * (clearMean[std::size_t(n - 1)] - averageClear), -8.0, 8.0);
            // The picture number is passed on as part of the noise seed, so renumbering the scenes
            // would change their grain.
            fuzzy[std::size_t(v)].push_back(Obscurer::obscure(clear[std::size_t(n - 1)], v, n, offset));
            // Measured on the finished image, so the statistics show what was reached, not what
            // was asked for.
            fuzzyMean[std::size_t(v)] += meanBrightness(fuzzy[std::size_t(v)].back()) / Catalogue::PictureCount;
        }

    for (int n = 1; n <= Catalogue::PictureCount; ++n) {
        // DibWriter gets the catalogue entry along with the image, here and in the calls below.
        writeFile(options.outDir, QStringLiteral("CLEAR%1.dib").arg(n),
                  DibWriter::write(clear[std::size_t(n - 1)], Catalogue::Clear));
        for (int v = 1; v <= Catalogue::VariantCount; ++v)
            writeFile(options.outDir, QStringLiteral("FUZZY%1%2.dib").arg(v).arg(n),
                      DibWriter::write(fuzzy[std::size_t(v)][std::size_t(n - 1)], Catalogue::Fuzzy));
    }

    // The order ties each file name to the number given to BrushSprite::facing: 1 is saved as
    // TOP.dib and 4 as RIGHT.dib.
    const char* spriteNames[] = {"TOP", "LEFT", "BOTTOM", "RIGHT"};
    for (int direction = 1; direction <= 4; ++direction)
        writeFile(options.outDir, QStringLiteral("%1.dib").arg(QLatin1String(spriteNames[direction - 1])),
                  DibWriter::write(BrushSprite::facing(direction), Catalogue::Sprite));

    // Only this sound passes a padding size; the other two use the default of 0 and so get no "PAD
    // " chunk.
    writeFile(options.outDir, QStringLiteral("SOUND1.wav"),
              WavWriter::write(SoundSynth::knock(), Catalogue::SampleRate, Catalogue::Sound1PadBytes));
    writeFile(options.outDir, QStringLiteral("SOUND2.wav"), WavWriter::write(SoundSynth::swish(), Catalogue::SampleRate));
    writeFile(options.outDir, QStringLiteral("SOUND3.wav"), WavWriter::write(SoundSynth::whistle(), Catalogue::SampleRate));

    // The cover starts out black, and the illustration is drawn inside it with the frame's width
    // left free on both sides, so the black remains as a border.
    QImage cover(Catalogue::Cover.width, Catalogue::Cover.height, QImage::Format_RGB32);
    cover.fill(Qt::black);
    {
        // The inner block ends the painter before the cover is read for writing.
        QPainter painter(&cover);
        painter.drawImage(Catalogue::CoverFrameX, Catalogue::CoverFrameY,
                          renderSvg(illustrations.at(QStringLiteral("cover.svg")),
                                    Catalogue::Cover.width - 2 * Catalogue::CoverFrameX,
                                    Catalogue::Cover.height - 2 * Catalogue::CoverFrameY));
    }
    writeFile(options.outDir, QStringLiteral("COVER.bmp"), DibWriter::write(cover, Catalogue::Cover));
    writeFile(options.outDir, QStringLiteral("ABOUT.bmp"), DibWriter::write(BookMotif::aboutPicture(), Catalogue::About));
    // The icon picture has to be square and at most 255 pixels, or IcoWriter throws and main
    // reports it.
    writeFile(options.outDir, QStringLiteral("MAINICON.ico"), IcoWriter::write(BookMotif::iconPicture()));
    if (!options.icon.isEmpty()) {
        // Without this test an unreadable SVG would draw nothing and give empty icons instead of
        // an error.
        if (!QSvgRenderer(options.icon).isValid())
            throw GenerationError(QStringLiteral("icon %1 is not a readable SVG").arg(options.icon).toStdString());
        // Each size is rendered afresh from the SVG rather than scaled from a larger picture,
        // which keeps small icons crisp. The transparent background makes renderSvg keep the alpha
        // channel.
        for (const int size : Catalogue::IconRenderSizes)
            writeFile(options.outDir, QStringLiteral("ICON%1.png").arg(size),
                      pngBytes(renderSvg(options.icon, size, size, Qt::transparent)));
    }

    if (!options.previewDir.isEmpty()) {
        if (!QDir().mkpath(options.previewDir))
            throw GenerationError(QStringLiteral("cannot create %1").arg(options.previewDir).toStdString());
        const QImage clearSheet = contactSheet(clear, 4, 200);
        // Gathers picture 1 in each variant, so the second sheet compares the treatments on the
        // same scene.
        std::vector<QImage> firstPicture;
        for (int v = 1; v <= Catalogue::VariantCount; ++v)
            firstPicture.push_back(fuzzy[std::size_t(v)].front());
        const QImage fuzzySheet = contactSheet(firstPicture, 2, 300);
        // These images are saved directly through QImage, which reports failure by returning
        // false.
        if (!clearSheet.save(QDir(options.previewDir).filePath(QStringLiteral("clear.png")))
            || !fuzzySheet.save(QDir(options.previewDir).filePath(QStringLiteral("fuzzy1.png"))))
            throw GenerationError(QStringLiteral("cannot write the contact sheets to %1").arg(options.previewDir).toStdString());
    }

    // Prints figures already gathered above, so asking for statistics does not change the assets.
    // The tuned level beside each mean shows how far the rounding and the offsets moved it.
    if (options.stats) {
        QTextStream out(stdout);
        out << "clear pictures: mean brightness";
        for (double m : clearMean)
            out << ' ' << QString::number(m, 'f', 1);
        out << ", average " << QString::number(averageClear, 'f', 1) << '\n';
        for (int v = 1; v <= Catalogue::VariantCount; ++v)
            out << "obscured variant " << v << ": mean grey " << QString::number(fuzzyMean[std::size_t(v)], 'f', 1)
                << " (tuned to " << Obscurer::targetMean(v) << ")\n";
    }
}

} // namespace

// Sets up Qt, runs the generator and turns a failure into an exit code that a build can act on.
int main(int argc, char** argv)
{
    // rendering needs no screen
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt chooses its platform plugin during this construction, so the variable must be set before
    // it. A value already present in the environment is kept.
    QGuiApplication app(argc, argv);
    try {
        // Qt removes the options it handles itself from arguments(), so parseOptions does not
        // reject them as unknown.
        generate(parseOptions(app.arguments()));
    } catch (const std::exception& e) {
        // Catches std::exception rather than GenerationError alone, so that the
        // std::invalid_argument from IcoWriter is reported the same way.
        std::fprintf(stderr, "assetgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
