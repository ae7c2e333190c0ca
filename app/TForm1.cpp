/*
 * Builds the main window and joins it to the game session. Menu, button, mouse and timer events
 * are passed to m_session, which answers by calling the window's own methods to start timers, show
 * prompts, move the brush or load pictures. Two bitmaps carry the playfield: m_workBitmap is what
 * is painted, m_clearBitmap is the source from which showStep copies each uncovered strip. The
 * brush is a control of its own lying over the playfield, and it paints its background from
 * m_workBitmap too, so a change to that bitmap has to be followed by an update of the controls it
 * touches.
 */
#include "app/TForm1.h"

// app
#include "app/ButtonFace.h"
#include "app/DisplayCheck.h"
// assets
#include "assets/AssetError.h"
#include "assets/AssetStore.h"
#include "assets/SoundPlayer.h"
// game
#include "game/PictureDeck.h"
#include "game/PlayfieldPictures.h"
#include "game/TFlickerFreePaintBox.h"
// kit
#include "kit/formstream/Error.h"
#include "kit/platform/Application.h"
#include "kit/platform/ErrorDisplay.h"
#include "kit/controls/BackPanel.h"
#include "kit/controls/BevelPanel.h"
#include "kit/controls/ColourKey.h"
#include "kit/controls/FacedButton.h"
#include "kit/controls/WindowFonts.h"
#include "kit/controls/ImageListSet.h"
#include "kit/controls/MaskedImageList.h"
#include "kit/controls/Picture.h"
#include "kit/controls/RoundShape.h"
#include "kit/controls/SegmentedProgress.h"
#include "kit/controls/SimpleLabel.h"
#include "kit/controls/SystemColors.h"

// Qt
#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QTimer>

// random is dereferenced here and must not be null, while a missing clock is replaced by
// m_steadyClock. The session's arguments come from m_services, not from the moved-from parameter,
// so the class has to declare m_services before m_session: members are initialised in the order of
// declaration.
TForm1::TForm1(MainWindowServices services, QWidget* parent)
    : Form(parent)
    , m_services(std::move(services))
    , m_session(*this, *m_services.random, m_services.clock ? *m_services.clock : m_steadyClock)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Тимбрелка"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFont(Fonts::defaultFont());
    setFocusPolicy(Qt::StrongFocus);

    buildMenu();
    setClientSize(792, 554);
    buildControls();
    buildTimers();
    // Comes last because it fills the image lists and pictures that buildControls has made.
    FormCreate();
}

TForm1::~TForm1() = default;

void TForm1::buildMenu()
{
    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    // Keeps the menu bar inside the window on desktops that would otherwise move it to a global
    // one.
    MainMenu1->setNativeMenuBar(false);

    auto item = [this](QMenu* menu, const char* name, const QString& caption) {
        QAction* a = menu->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    auto separator = [](QMenu* menu, const char* name) {
        QAction* a = menu->addSeparator();
        a->setObjectName(QString::fromLatin1(name));
    };

    QMenu* n1 = MainMenu1->addMenu(QStringLiteral("Настройка"));
    n1->setObjectName(QStringLiteral("N1"));
    N12 = item(n1, "N12", QStringLiteral("Старт"));
    mnuNew = item(n1, "mnuNew", QStringLiteral("Начать заново"));
    // Nothing can be restarted before a first game; showGameCommands later keeps exactly one of
    // N12 and mnuNew enabled.
    mnuNew->setEnabled(false);
    separator(n1, "N8");
    N9 = item(n1, "N9", QStringLiteral("Звук включен"));
    N9->setCheckable(true);
    // Sound starts switched on: this tick is the state that soundOn reads. It is set before the
    // connections are made and agrees with the caption above.
    N9->setChecked(true);
    mnuExit = item(n1, "mnuExit", QStringLiteral("Выход"));

    QMenu* n3 = MainMenu1->addMenu(QStringLiteral("Справка"));
    n3->setObjectName(QStringLiteral("N3"));
    N2 = item(n3, "N2", QStringLiteral("Методические указания"));
    N5 = item(n3, "N5", QStringLiteral("Справка"));
    N5->setShortcut(QKeySequence(Qt::Key_F1));
    N5->setShortcutContext(Qt::WindowShortcut);
    addAction(N5); // the shortcut works while the menu is closed
    separator(n3, "N6");
    N7 = item(n3, "N7", QStringLiteral("О программе"));

    // the checkable item must not tick itself: N9Click owns the tick
    connect(N9, &QAction::triggered, this, [this] {
        // Qt has already flipped the tick when triggered arrives. With sound on, a click unticks
        // the item, this line ticks it again, and N9Click then unticks it and changes the caption
        // to match.
        N9->setChecked(!N9->isChecked());
        N9Click(N9);
    });
    connect(N12, &QAction::triggered, this, [this] { N12Click(N12); });
    connect(mnuNew, &QAction::triggered, this, [this] { mnuNewClick(mnuNew); });
    connect(mnuExit, &QAction::triggered, this, [this] { mnuExitClick(mnuExit); });
    connect(N2, &QAction::triggered, this, [this] { N2Click(N2); });
    connect(N5, &QAction::triggered, this, [this] { N5Click(N5); });
    connect(N7, &QAction::triggered, this, [this] { N7Click(N7); });

    setMenu(MainMenu1);
}

void TForm1::buildControls()
{
    QWidget* c = client();
    const QFont column = Fonts::courierNew(19, true);

    Panel1 = place<BevelPanel>(c, "Panel1", 5, 5, 617, 497);
    Image5 = place<Picture>(Panel1, "Image5", 0, 0, 617, 497);
    FlickerFreePaintBox1 = place<TFlickerFreePaintBox>(Panel1, "FlickerFreePaintBox1", 8, 8, 600, 480);
    // Made after FlickerFreePaintBox1 in the same panel, so it lies on top of it. Its place is the
    // middle of the playfield in the panel's coordinates: 278 = 8 + (600 - 60) / 2 and 218 = 8 +
    // (480 - 60) / 2.
    FlickerFreePaintBox2 = place<TFlickerFreePaintBox>(Panel1, "FlickerFreePaintBox2", 278, 218, 60, 60);
    LMDProgress1 = place<SegmentedProgress>(c, "LMDProgress1", 10, 510, 607, 38);
    LMDProgress1->setMinValue(0);
    // The bar counts uncovered marks: showStep adds one for each, and showNewGame sets it back to
    // 0.
    LMDProgress1->setMaxValue(2880);

    LMDBackPanel1 = place<BackPanel>(c, "LMDBackPanel1", 627, 5, 160, 544);
    LMDBackPanel1->setColor(SystemColors::clBtnFace());
    LMDBackPanel1->setFont(column);
    Shape1 = place<RoundShape>(LMDBackPanel1, "Shape1", 0, 0, 160, 544);
    Shape1->setBrushColor(SystemColors::clAppWorkSpace());
    Shape1->setPenColor(Colors::clBlack);
    Label1 = place<QLabel>(LMDBackPanel1, "Label1", 40, 110, 81, 20);
    Label1->setText(QStringLiteral("Время"));
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label1->setFont(column);
    LMDMMButton1 = place<FacedButton>(LMDBackPanel1, "LMDMMButton1", 5, 175, 150, 40);
    LMDMMButton1->setCaption(QStringLiteral("Подсказка"));
    LMDMMButton1->setColor(SystemColors::clAppWorkSpace());
    Image1 = place<Picture>(LMDBackPanel1, "Image1", 10, 10, 40, 40);
    Image2 = place<Picture>(LMDBackPanel1, "Image2", 60, 10, 40, 40);
    Image3 = place<Picture>(LMDBackPanel1, "Image3", 110, 10, 40, 40);
    for (Picture* lamp : {Image1, Image2, Image3})
        lamp->setTransparent(true);
    Image4 = place<Picture>(LMDBackPanel1, "Image4", 10, 60, 140, 40);
    Image4->setTransparent(true);
    LMDSimpleLabel1 = place<SimpleLabel>(LMDBackPanel1, "LMDSimpleLabel1", 40, 70, 80, 20);
    LMDSimpleLabel1->setCaption(QStringLiteral("00:00"));
    LMDSimpleLabel1->setAlignment(Qt::AlignCenter);
    Label5 = place<SimpleLabel>(LMDBackPanel1, "Label5", 10, 220, 141, 101);
    Label5->setCaption(QStringLiteral("Начать игру"));
    Label5->setAlignment(Qt::AlignBottom | Qt::AlignHCenter);
    Label5->setWordWrap(true);
    LMDBackPanel3 = place<BackPanel>(LMDBackPanel1, "LMDBackPanel3", 3, 320, 155, 171);
    LMDBackPanel3->setColor(SystemColors::clAppWorkSpace());
    LMDBackPanel3->setTransparent(true);

    Button2 = place<FacedButton>(LMDBackPanel3, "Button2", 2, 0, 150, 40);
    Button2->setCaption(QStringLiteral("Да"));
    Button3 = place<FacedButton>(LMDBackPanel3, "Button3", 2, 50, 150, 40);
    Button3->setCaption(QStringLiteral("Нет"));
    // Shares its place with Button2, so the two must not be visible together; showAnswers shows
    // either this button or the pair Button2 and Button3.
    Button4 = place<FacedButton>(LMDBackPanel3, "Button4", 2, 0, 150, 40);
    Button4->setCaption(QStringLiteral("ОК"));
    Button4->setFacePlacement(FacedButton::FacePlacement::TopLeft);
    for (FacedButton* b : {Button2, Button3, Button4})
        b->setColor(LMDBackPanel3->Color());

    m_LMDImageList1 = new ImageListSet(this);
    m_LMDImageList1->setObjectName(QStringLiteral("LMDImageList1"));
    // The list is still empty here. The buttons are given the list itself, and makeFacesAndLamps
    // adds the pictures to it later, from FormCreate.
    MaskedImageList* faces = m_LMDImageList1->addItem(QStringLiteral("drawnButtons"), 150, 40);
    for (FacedButton* b : {LMDMMButton1, Button2, Button3, Button4})
        b->setFaces(faces);
    m_ImageList2 = new MaskedImageList(40, 40, this);
    m_ImageList2->setObjectName(QStringLiteral("ImageList2"));

    // FormKeyDown calls these same handlers for Enter and Escape, so an answer given by key and
    // one given by mouse take one path.
    connect(LMDMMButton1, &FacedButton::OnClick, this, [this] { LMDMMButton1Click(LMDMMButton1); });
    connect(Button2, &FacedButton::OnClick, this, [this] { Button2Click(Button2); });
    connect(Button3, &FacedButton::OnClick, this, [this] { Button3Click(Button3); });
    connect(Button4, &FacedButton::OnClick, this, [this] { Button4Click(Button4); });

    FlickerFreePaintBox1->setOnPaint([this](TFlickerFreePaintBox* s, QPainter& canvas) { FlickerFreePaintBox1Paint(s, canvas); });
    FlickerFreePaintBox2->setOnPaint([this](TFlickerFreePaintBox* s, QPainter& canvas) { FlickerFreePaintBox2Paint(s, canvas); });
    // A painting error surfaces inside Qt's event handling rather than in a command, so the paint
    // boxes get the error display directly.
    FlickerFreePaintBox1->setErrorReporter(m_services.showError);
    FlickerFreePaintBox2->setErrorReporter(m_services.showError);
    connect(FlickerFreePaintBox1, &TFlickerFreePaintBox::OnClick, this, [this](QPoint p) { PaintBox1Click(FlickerFreePaintBox1, p); });
    connect(FlickerFreePaintBox1, &TFlickerFreePaintBox::OnDblClick, this, [this](QPoint p) { PaintBox1DblClick(FlickerFreePaintBox1, p); });
    connect(FlickerFreePaintBox2, &TFlickerFreePaintBox::OnClick, this, [this](QPoint p) { LMDNImage1Click(FlickerFreePaintBox2, p); });
    connect(FlickerFreePaintBox2, &TFlickerFreePaintBox::OnDblClick, this, [this](QPoint p) { LMDNImage1DblClick(FlickerFreePaintBox2, p); });
}

void TForm1::buildTimers()
{
    Timer1 = addTimer(QStringLiteral("Timer1"), 1000, false);
    // a coarse timer may tick up to 50 ms early, before the second it shows has passed
    Timer1->setTimerType(Qt::PreciseTimer);
    Timer2 = addTimer(QStringLiteral("Timer2"), 100, false);
    Timer2->setTimerType(Qt::PreciseTimer);
    // Drives the total time lamps only. gameTimer does not hand it out, so the session can neither
    // start nor stop it.
    Timer3 = addTimer(QStringLiteral("Timer3"), 1000, true);
    Timer4 = addTimer(QStringLiteral("Timer4"), 300, false);
    Timer5 = addTimer(QStringLiteral("Timer5"), 1000, false);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(Timer1); });
    connect(Timer2, &QTimer::timeout, this, [this] { Timer2Timer(Timer2); });
    connect(Timer3, &QTimer::timeout, this, [this] { Timer3Timer(Timer3); });
    connect(Timer4, &QTimer::timeout, this, [this] { Timer4Timer(Timer4); });
    connect(Timer5, &QTimer::timeout, this, [this] { Timer5Timer(Timer5); });
}

void TForm1::FormCreate()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // the game needs 800x600 of the screen's own pixels, whatever scale Qt draws at
    const QSize size = screen ? DisplayCheck::devicePixels(*screen) : QSize();
    // The result is not used: refuseAll only asks the program to end, and the window is still
    // built completely. Without a primary screen the size is invalid and counts as too small.
    DisplayCheck::refuseAll(DisplayCheck::messages(DisplayCheck::screenBitsPerPixel(screen), size));

    // Has to come before the lamps are set below, which take their pictures from the list filled
    // here.
    makeFacesAndLamps();

    loadSprites();
    // the playfield's pictures are made by the first game: until then the cover hides the playfield;
    // it is drawn from the program's own bytes, bottom row first as they are stored
    Image5->setBottomUpImage(AssetStore::coverRows());

    LMDMMButton1->setEnabled(false);
    // Puts all three answer buttons into a known state; Button4 alone is then shown again, to go
    // with the opening prompt in Label5. A click on it or the Enter key leads to the session's
    // answerOk.
    HideAnswerButtons();
    ShowCoverPicture();
    Button4->setVisible(true);

    // The lamp pictures lie in pairs, the dark colour first: 0 and 1 green and lime, 2 and 3 olive
    // and yellow, 4 and 5 maroon and red. All three lamps therefore start dark.
    Image1->setImage(m_ImageList2->image(0));
    Image2->setImage(m_ImageList2->image(2));
    Image3->setImage(m_ImageList2->image(4));
}

// The order of the add calls fixes the indices by which pictures are fetched later, so a new
// picture belongs at the end of its list. White is the transparent colour because MakeButtonFace
// paints the corners outside the pill white.
void TForm1::makeFacesAndLamps()
{
    MaskedImageList* faces = m_LMDImageList1->item(QStringLiteral("drawnButtons"));
    // drawn in the screen's own pixels, crisp at any scale
    const qreal scale = devicePixelRatioF();
    // At scale 1.5 this makes a picture of 225x60 device pixels with a ring 8 wide and outlines 2
    // wide; its device pixel ratio of 1.5 brings it back to 150x40 logical pixels.
    faces->add(ButtonFace::MakeButtonFace(150, 40, true, SystemColors::clBtnFace(), scale), Colors::clWhite);
    faces->add(ButtonFace::MakeButtonFace(150, 40, false, SystemColors::clBtnShadow(), scale), Colors::clWhite);
    for (const QColor& c : {Colors::clGreen, Colors::clLime, Colors::clOlive, Colors::clYellow, Colors::clMaroon,
                            Colors::clRed})
        AddLampImage(c);
    // The sunken field behind the clock: LMDSimpleLabel1 was placed within its bounds and made
    // after it, so the digits are drawn on top.
    Image4->setImage(ButtonFace::MakeButtonFace(140, 40, false, Colors::clCream, scale));
}

void TForm1::AddLampImage(const QColor& colour)
{
    m_ImageList2->add(ButtonFace::MakeButtonFace(40, 40, true, colour, devicePixelRatioF()), Colors::clWhite);
}

bool TForm1::event(QEvent* e)
{
    // The base class handles the activation first, because FormActivate may not return until the
    // splash is closed. Its result is kept and returned afterwards.
    if (e->type() == QEvent::WindowActivate && m_activateAttached) {
        const bool handled = Form::event(e);
        FormActivate(this);
        return handled;
    }
    return Form::event(e);
}

// The flag is cleared before the splash opens, not after. The splash returns only once it is
// closed, and the main window becomes active again as it goes; with the flag still set, that
// activation would open a second splash.
void TForm1::FormActivate(QObject*)
{
    // runs on the first activation only
    m_activateAttached = false;
    if (m_services.showSplash)
        m_services.showSplash();
}

void TForm1::keyPressEvent(QKeyEvent* event)
{
    // The handler takes the key by reference, but a change to it is not carried back: the base
    // class receives the original event in any case.
    int key = keyCodeOf(event->key());
    FormKeyDown(this, key, event->modifiers());
    Form::keyPressEvent(event);
}

void TForm1::FormKeyDown(QObject*, int& Key, Qt::KeyboardModifiers)
{
    // isHidden asks whether the button itself was hidden, whatever the state of its parents.
    // Button2 stands for the Yes/No pair: Enter is yes and Escape is no. With only Button4 shown,
    // Enter is OK and Escape does nothing; with no answer shown, both keys are ignored.
    if (!Button2->isHidden()) {
        if (Key == VK_RETURN)
            Button2Click(Button2);
        else if (Key == VK_ESCAPE)
            Button3Click(Button3);
    } else if (!Button4->isHidden()) {
        if (Key == VK_RETURN)
            Button4Click(Button4);
    }
}

bool TForm1::soundOn() const
{
    // The menu tick is the only record of the setting, so tick and caption have to change
    // together, as N9Click does.
    return N9->isChecked();
}

void TForm1::N9Click(QObject*)
{
    if (N9->isChecked()) {
        N9->setChecked(false);
        N9->setText(QStringLiteral("Звук выключен"));
    } else {
        N9->setChecked(true);
        N9->setText(QStringLiteral("Звук включен"));
    }
}

void TForm1::mnuExitClick(QObject*)
{
    close();
}

void TForm1::Button3Click(QObject*)
{
    // Answering no ends the program: close leads to closeEvent, which quits the event loop.
    close();
}

void TForm1::reportError(const Error& error)
{
    // Falls back to the program's error display, so that an error is shown even when the window
    // was given no service for it.
    if (m_services.showError)
        m_services.showError(error.message());
    else
        ErrorDisplay::show(error.message());
}

void TForm1::closeEvent(QCloseEvent* event)
{
    // The base class goes first. The quit is needed because ProgramWindows::configureApplication
    // switches off Qt's own quitting with the last window; without it the event loop would run on
    // with no main window.
    Form::closeEvent(event);
    // closing the main window ends the program
    QCoreApplication::quit();
}

void TForm1::HideAnswerButtons()
{
    Button2->setVisible(false);
    Button3->setVisible(false);
    Button4->setVisible(false);
}

void TForm1::ShowPlayfield()
{
    FlickerFreePaintBox1->setVisible(true);
    FlickerFreePaintBox2->setVisible(true);
    Image5->setVisible(false);
}

// The exact reverse of ShowPlayfield. The brush control is hidden along with the playfield, since
// it is a separate control and would otherwise stay on top of the cover.
void TForm1::ShowCoverPicture()
{
    FlickerFreePaintBox1->setVisible(false);
    FlickerFreePaintBox2->setVisible(false);
    Image5->setVisible(true);
}

void TForm1::loadSprites()
{
    // Indexed by direction, with slot 0 unused, so the names must stay in the order of Playfield's
    // direction values. FlickerFreePaintBox2Paint picks the sprite from m_brushSprites by the same
    // value.
    const char* names[] = {nullptr, "Top", "Left", "Bottom", "Right"};
    for (int dir = Playfield::DirUp; dir <= Playfield::DirRight; ++dir) {
        // white is the sprites' transparent colour
        const QImage sprite = AssetStore::picture(QString::fromLatin1(names[dir]));
        // Keying out the white once here lets the paint handler simply draw the sprite over the
        // picture beneath.
        m_brushSprites[size_t(dir)] = ColourKey::keyedOut(sprite, qRgb(255, 255, 255));
    }
}

// --- the game session -------------------------------------------------------------------------

void TForm1::N12Click(QObject*) { guarded([this] { m_session.startCommand(); }); }
void TForm1::Button4Click(QObject*) { guarded([this] { m_session.answerOk(); }); }
void TForm1::mnuNewClick(QObject*) { m_session.restart(); }
void TForm1::Button2Click(QObject*) { m_session.answerYes(); }
void TForm1::Timer1Timer(QObject*) { m_session.clockTick(); }
void TForm1::Timer2Timer(QObject*) { guarded([this] { m_session.motionTick(); }); }
void TForm1::Timer4Timer(QObject*) { m_session.stopSoundTick(); }
void TForm1::Timer5Timer(QObject*) { m_session.hintTick(); }
void TForm1::LMDMMButton1Click(QObject*) { m_session.requestHint(); }
void TForm1::Victory() { guarded([this] { m_session.Victory(); }); }
bool TForm1::CheckWin() const { return m_session.CheckWin(); }

namespace {
PixelPoint toPixelPoint(QPoint p) { return {p.x(), p.y()}; }
} // namespace

// The brush control covers part of the playfield and receives the presses made there, so each
// handler names its target: the position alone would not tell the session which control was hit.
void TForm1::PaintBox1Click(QObject*, QPoint pos) { m_session.click(toPixelPoint(pos), GameSession::Target::Playfield); }
void TForm1::PaintBox1DblClick(QObject*, QPoint pos) { m_session.doubleClick(toPixelPoint(pos), GameSession::Target::Playfield); }
void TForm1::LMDNImage1Click(QObject*, QPoint pos) { m_session.click(toPixelPoint(pos), GameSession::Target::Brush); }
void TForm1::LMDNImage1DblClick(QObject*, QPoint pos) { m_session.doubleClick(toPixelPoint(pos), GameSession::Target::Brush); }

// The one place where the session's timer names meet the window's timers. startGameTimer and
// stopGameTimer use the result without a test, so a value added to Timer needs its case here.
QTimer* TForm1::gameTimer(Timer timer) const
{
    switch (timer) {
    case Timer::Clock: return Timer1;
    case Timer::Motion: return Timer2;
    case Timer::StopSound: return Timer4;
    case Timer::HintPasses: return Timer5;
    }
    return nullptr;
}

void TForm1::startGameTimer(Timer timer) { gameTimer(timer)->start(); }
void TForm1::stopGameTimer(Timer timer) { gameTimer(timer)->stop(); }

void TForm1::playSound(const std::string& name)
{
    // The setting is read at each request, so switching sound off holds back later sounds but does
    // not stop one already playing. A missing player means silence, not an error.
    if (soundOn() && m_services.sound)
        m_services.sound->play(QString::fromStdString(name));
}

void TForm1::showPrompt(const std::string& text) { Label5->setCaption(QString::fromStdString(text)); }
void TForm1::hideAnswers() { HideAnswerButtons(); }

void TForm1::showAnswers(Answers answers)
{
    // Only shows buttons and never hides one. Answers left from an earlier question have to be
    // cleared through hideAnswers first, or the pair and the OK button would overlap.
    if (answers == Answers::Ok) {
        Button4->setVisible(true);
    } else {
        Button2->setVisible(true);
        Button3->setVisible(true);
    }
}

void TForm1::showGameCommands(bool playing)
{
    mnuNew->setEnabled(playing);
    N12->setEnabled(!playing);
}

void TForm1::enableHint(bool enabled) { LMDMMButton1->setEnabled(enabled); }
void TForm1::showClock(const std::string& text) { LMDSimpleLabel1->setCaption(QString::fromStdString(text)); }

// Takes a new game's pictures into use. The old bitmaps are replaced only after both new ones are
// loaded and compared, so a size mismatch throws while m_workBitmap and m_clearBitmap still belong
// together.
void TForm1::showNewGame(const PictureChoice& choice, PixelPoint brushAt)
{
    FlickerFreePaintBox2->move(brushAt.x, brushAt.y);
    // both are read before either replaces the old one; the start picture replaces the whole old
    // content, tints included
    const QString fuzzyName = QString::fromStdString(choice.fuzzyName);
    const QString clearName = QString::fromStdString(choice.clearName);
    const QImage fuzzy = AssetStore::picture(fuzzyName);
    QImage clear = PlayfieldPictures::toPlayfieldPicture(AssetStore::picture(clearName));
    // showStep copies a rectangle from one picture to the same place in the other, which needs
    // equal sizes. The error names the clear picture when that one is null, otherwise the fuzzy
    // one.
    if (fuzzy.size() != clear.size())
        throw AssetError(clear.isNull() ? clearName : fuzzyName, QStringLiteral("not of the playfield's size"));
    AssetStore::drawObscuredPicture(m_workBitmap, fuzzy);
    m_clearBitmap = std::move(clear);
    LMDProgress1->setUserValue(0);
    // Also brings the brush control back after hideBrush.
    ShowPlayfield();
    FlickerFreePaintBox1->update();
    FlickerFreePaintBox2->update();
}

void TForm1::showCover() { ShowCoverPicture(); }

// Advances the picture by one movement of the brush: the uncovered strip is copied from the clear
// bitmap into the painted one, then the progress and the brush control follow. A failed copy
// throws before either of those has changed.
void TForm1::showStep(const MotionStep& step, const PixelRect& left, PixelPoint brushAt)
{
    // the brush control is moved and repainted, never hidden: hiding it would drop a press
    // in progress on it, and the square it leaves is repainted in the same frame anyway
    if (!PlayfieldPictures::copyRect(m_clearBitmap, m_workBitmap, step.strip.rect))
        throw Error(QStringLiteral("Playfield: the brush moved before a picture was shown."));
    // Only marks uncovered for the first time are set, so brushing over a cleared place adds
    // nothing. Three set marks take the bar from 40 to 43.
    for (bool uncovered : step.marks.newlyUncovered)
        if (uncovered)
            LMDProgress1->setUserValue(LMDProgress1->UserValue() + 1);
    FlickerFreePaintBox2->move(brushAt.x, brushAt.y);
    // the square the brush left, with the strip it uncovered
    FlickerFreePaintBox1->update(QRect(left.left, left.top, left.width(), left.height()));
    // Moving the control is not enough: its background is the piece of picture beneath it, which
    // differs at the new place.
    FlickerFreePaintBox2->update();
}

void TForm1::showBrushTurned() { FlickerFreePaintBox2->update(); }
void TForm1::hideBrush() { FlickerFreePaintBox2->setVisible(false); }
// repaint() paints a visible control before it returns, whereas update() may merge several
// requests into one paint. The paint handler takes at most one hint pass per paint, so merged
// requests could lose the step between two passes.
void TForm1::repaintPlayfield() { FlickerFreePaintBox1->repaint(); }

void TForm1::showMessage(const std::string& message, const std::string& caption, int kind)
{
    // Without a message service the text is dropped, and the game goes on as if the window had
    // been closed.
    if (m_services.showMessage)
        m_services.showMessage(QString::fromStdString(message), QString::fromStdString(caption), kind);
}

// --- painting ---------------------------------------------------------------------------------

void TForm1::FlickerFreePaintBox1Paint(QObject*, QPainter& Canvas)
{
    // A pass of 0 means there is nothing to tint. The tint is written into m_workBitmap itself, so
    // it outlasts later paints until showStep copies clear picture over it or showNewGame replaces
    // the whole content.
    if (const int pass = m_session.takeHintPass()) {
        PlayfieldPictures::applyHintPass(m_workBitmap, m_session.field(), pass);
        // the brush shows the tinted picture around it in the same frame
        FlickerFreePaintBox2->update();
    }
    Canvas.drawImage(0, 0, m_workBitmap);
}

void TForm1::FlickerFreePaintBox2Paint(QObject*, QPainter& Canvas)
{
    // brushRect is in the picture's coordinates, while showStep moves the control in those of the
    // panel, where the playfield starts at 8, 8. Drawing this part of the bitmap first makes the
    // control look transparent around the sprite.
    const PixelRect r = m_session.field().brushRect();
    Canvas.drawImage(QPoint(0, 0), m_workBitmap, QRect(r.left, r.top, r.width(), r.height()));
    Canvas.drawImage(0, 0, m_brushSprites[size_t(m_session.field().BrushDir())]);
}

// --- total time -------------------------------------------------------------------------------

void TForm1::showLamp(int lamp, int image)
{
    Picture* lamps[] = {nullptr, Image1, Image2, Image3};
    // Lamps are numbered from 1, which is why slot 0 is null; any other number is ignored.
    if (lamp >= 1 && lamp <= 3)
        lamps[lamp]->setImage(m_ImageList2->image(image));
}

void TForm1::Timer3Timer(QObject*)
{
    // tick comes first, so that the tooltip shows the total including this second. The tooltip is
    // renewed on all three lamps at every tick, the pictures only where tick reports a change.
    const std::vector<LampChange> changes = m_lamps.tick();
    const QString hint = QString::fromStdString(TotalTimeLamps::tooltip(m_lamps.TotalSeconds()));
    for (Picture* lamp : {Image1, Image2, Image3})
        lamp->setToolTip(hint);
    for (const LampChange& c : changes)
        showLamp(c.lamp, c.image);
}

// --- other windows ----------------------------------------------------------------------------

void TForm1::N2Click(QObject*)
{
    // Without a help service the command does nothing. The number is the document's index: 1 here,
    // 0 for the general help that N5Click opens.
    if (m_services.showHelp)
        guarded([this] { m_services.showHelp(1, QStringLiteral("Методические указания")); });
}

void TForm1::N5Click(QObject*)
{
    if (m_services.showHelp)
        guarded([this] { m_services.showHelp(0, QStringLiteral("Справочная информация")); });
}

void TForm1::N7Click(QObject*)
{
    // ProgramWindows connects this and the start-up splash to the same window, Form4, which is
    // made at whichever use comes first.
    if (m_services.showAbout)
        guarded([this] { m_services.showAbout(); });
}
