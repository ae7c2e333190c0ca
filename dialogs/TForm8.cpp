/*
 * Shows a message with an optional icon in a window as wide as its longest line needs, within a
 * limit on the outer width. InitializeAndShow measures the text, fits the label and client area to
 * it and runs the window modally. The limit includes the window frame, whose width may become
 * known only after showing, so event() fits and centres the window again when the frame differs
 * from the one last used.
 */
#include "dialogs/TForm8.h"

// dialogs
#include "dialogs/DialogPlacement.h"
#include "dialogs/ModalDialog.h"
// kit
#include "kit/controls/FacedButton.h"
#include "kit/controls/WindowFonts.h"
#include "kit/controls/Picture.h"
#include "kit/controls/SimpleLabel.h"

// Qt
#include <QApplication>
#include <QFontMetrics>
#include <QIcon>
#include <QKeyEvent>
#include <QStyle>
#include <QWindow>

#include <algorithm>

namespace {

constexpr int LabelLeft = 170;
constexpr int LabelTop = 10;
constexpr int LabelHeight = 91;
// label's left edge plus the right margin
constexpr int ClientExtra = 180;

} // namespace

TForm8::TForm8(QWidget* parent)
    : Form(parent)
{
    setObjectName(QStringLiteral("Form8"));
    setWindowTitle(QStringLiteral("Form8"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    setFont(Fonts::courierNew(19, true));
    // no control takes the focus: every key comes to the window
    setFocusPolicy(Qt::StrongFocus);

    QWidget* c = client();
    LMDMMButton1 = place<FacedButton>(c, "LMDMMButton1", 10, 58, 150, 40);
    LMDMMButton1->setCaption(QStringLiteral("Продолжить"));
    connect(LMDMMButton1, &FacedButton::OnClick, this, [this] { LMDMMButton1Click(LMDMMButton1); });

    // The starting widths agree with fitWidths: a label of 330 plus ClientExtra gives the client
    // width of 510 set below.
    LMDSimpleLabel1 = place<SimpleLabel>(c, "LMDSimpleLabel1", LabelLeft, LabelTop, 330, LabelHeight);
    LMDSimpleLabel1->setWordWrap(true);
    LMDSimpleLabel1->setAlignment(Qt::AlignCenter);
    LMDSimpleLabel1->setHidePartialLines(true);

    Image1 = place<Picture>(c, "Image1", 69, 13, 32, 32);

    setClientSize(510, ClientHeight);
}

TForm8::~TForm8() = default;

void TForm8::setButtonFaces(MaskedImageList* faces)
{
    LMDMMButton1->setFaces(faces);
}

QString TForm8::longestLine(const QString& AMessage)
{
    const QString twoSpaces(2, QLatin1Char(' '));
    QString longest;
    QString rest = AMessage;
    auto consider = [&](const QString& line) {
        // longest already carries its two spaces, so the new line is compared with two added:
        // after "ab" (4 with spaces), "cd" gives 4 and is passed over, while "abc" gives 5 and
        // wins. Length is counted in characters, not pixels.
        if (line.size() + 2 > longest.size())
            longest = line + twoSpaces;
    };
    for (qsizetype cr = rest.indexOf(QLatin1Char('\r')); cr >= 0; cr = rest.indexOf(QLatin1Char('\r'))) {
        // Text ending in CR LF leaves an empty rest, which cannot displace a line already found.
        const QString line = rest.left(cr);
        // the character after the CR is taken to be its LF
        rest = cr + 2 < rest.size() ? rest.mid(cr + 2) : QString();
        consider(line);
    }
    consider(rest);
    return longest;
}

// Label and client shrink by the same amount, which keeps the margins. With text 700 and frame 10
// the client is 880 and the outer width 890, so 90 is taken off: label 610, client 790, outer
// width 800.
TForm8::Widths TForm8::fitWidths(int textWidth, int frameWidth, int maxOuterWidth)
{
    Widths w{textWidth, textWidth + ClientExtra};
    const int outer = w.client + frameWidth;
    if (outer > maxOuterWidth) {
        const int excess = outer - maxOuterWidth;
        w.label -= excess;
        w.client -= excess;
    }
    // Reached only with a very wide frame or a small limit; the client width is not clamped.
    w.label = std::max(w.label, 0);
    return w;
}

int TForm8::frameWidth() const
{
    const QMargins m = DialogPlacement::frameMargins(*this);
    return std::max(m.left() + m.right(), 0);
}

void TForm8::InitializeAndShow(const QString& AMessage, const QString& ACaption, int AKind)
{
    setWindowTitle(ACaption);
    LMDSimpleLabel1->setCaption(AMessage);
    // Must be set before applyWidths, which reads it here and again on each later fit from
    // event().
    m_textWidth = QFontMetrics(LMDSimpleLabel1->font()).horizontalAdvance(longestLine(AMessage));
    // a native window knows its frame as early as the window system tells it
    if (!testAttribute(Qt::WA_WState_Created))
        create();
    applyWidths();
    setIcon(AKind);
    ModalDialog::exec(*this, ModalDialog::Placement::CentredOverMainWindow);
}

// The base class handles the event first. Centring can move the window and bring a Move event back
// here; applyWidths has stored the new frame width in m_fittedFrame by then, so the second pass
// finds no difference and the fitting stops.
bool TForm8::event(QEvent* event)
{
    const bool handled = Form::event(event);
    // some window systems report the frame only once the window is up: fit again then
    if ((event->type() == QEvent::Show || event->type() == QEvent::Move) && isVisible()
        && frameWidth() != m_fittedFrame) {
        applyWidths();
        DialogPlacement::centreOverMainWindow(*this);
    }
    return handled;
}

void TForm8::applyWidths()
{
    m_fittedFrame = frameWidth();
    const Widths w = fitWidths(m_textWidth, m_fittedFrame);
    LMDSimpleLabel1->setGeometry(LabelLeft, LabelTop, w.label, LabelHeight);
    setClientSize(w.client, ClientHeight);
}

void TForm8::setIcon(int AKind)
{
    QStyle::StandardPixmap icon;
    switch (AKind) {
    case 16: icon = QStyle::SP_MessageBoxCritical; break;
    case 32: icon = QStyle::SP_MessageBoxQuestion; break;
    case 48: icon = QStyle::SP_MessageBoxWarning; break;
    case 64: icon = QStyle::SP_MessageBoxInformation; break;
    default:
        // Removes the icon that an earlier message may have left in the window.
        Image1->clear();
        return;
    }
    // The ratio of 1.0 keeps the image within 32 by 32 real pixels, the size of Image1, on scaled
    // screens too.
    Image1->setImage(style()->standardIcon(icon, nullptr, this).pixmap(QSize(32, 32), 1.0).toImage());
}

void TForm8::LMDMMButton1Click(QObject*)
{
    close();
}

void TForm8::FormKeyDown(QObject*, int& Key, Qt::KeyboardModifiers)
{
    if (Key == VK_RETURN)
        close();
}

void TForm8::keyPressEvent(QKeyEvent* event)
{
    // A local variable, since FormKeyDown takes the key by reference; a change made to it there is
    // not read back.
    int key = keyCodeOf(event->key());
    FormKeyDown(this, key, event->modifiers());
    // nothing passes on: Esc and the rest are not meant to close or act
    event->accept();
}
