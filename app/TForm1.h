// The main window: playfield, progress bar, the right-hand column with lamps, clock, hint and answers.
#pragma once

#include "app/MainWindowServices.h"
#include "game/GameClock.h"
#include "game/GameSession.h"
#include "game/GameSessionListener.h"
#include "game/TotalTimeLamps.h"
#include "kit/formstream/Error.h"
#include "kit/objects/Form.h"

#include <QImage>
#include <array>

class BackPanel;
class BevelPanel;
class FacedButton;
class ImageListSet;
class MaskedImageList;
class Picture;
class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class QPainter;
class QTimer;
class RoundShape;
class SegmentedProgress;
class SimpleLabel;
class TFlickerFreePaintBox;

// The window shows what its game session reports and hands it the commands, clicks and ticks.
class TForm1 : public Form, private GameSessionListener
{
    Q_OBJECT
public:
    explicit TForm1(MainWindowServices services, QWidget* parent = nullptr);
    ~TForm1() override;

    // Creation handler: display checks, faces and lamps, the start screen.
    void FormCreate();

    // Handlers, called with the sender as the window's event dispatch does; those that take only
    // the sender are published, so a macro can name them.
public slots:
    void FormActivate(QObject* Sender);
    void N9Click(QObject* Sender);
    void mnuExitClick(QObject* Sender);
    void Button3Click(QObject* Sender);
    void N12Click(QObject* Sender);
    void mnuNewClick(QObject* Sender);
    void Button2Click(QObject* Sender);
    void Button4Click(QObject* Sender);
    void N2Click(QObject* Sender);
    void N5Click(QObject* Sender);
    void N7Click(QObject* Sender);
    void LMDMMButton1Click(QObject* Sender);
    void Timer1Timer(QObject* Sender);
    void Timer2Timer(QObject* Sender);
    void Timer3Timer(QObject* Sender);
    void Timer4Timer(QObject* Sender);
    void Timer5Timer(QObject* Sender);

public:
    void FormKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    void FlickerFreePaintBox1Paint(QObject* Sender, QPainter& Canvas);
    void FlickerFreePaintBox2Paint(QObject* Sender, QPainter& Canvas);
    void PaintBox1Click(QObject* Sender, QPoint pos);
    void PaintBox1DblClick(QObject* Sender, QPoint pos);
    void LMDNImage1Click(QObject* Sender, QPoint pos);
    void LMDNImage1DblClick(QObject* Sender, QPoint pos);

    // Answer-area and view switching shared by the handlers.
    void HideAnswerButtons();
    void ShowPlayfield();
    void ShowCoverPicture();
    bool soundOn() const;

    // The victory sequence and its test, run by the motion tick when the last cell is uncovered.
    void Victory();
    bool CheckWin() const;

    // Read-only views of the game for observers.
    const GameSession& session() const { return m_session; }
    const Playfield& field() const { return m_session.field(); }
    const HintState& hints() const { return m_session.hints(); }
    const PictureDeck& deck() const { return m_session.deck(); }
    int GameSeconds() const { return m_session.GameSeconds(); }
    int TotalSeconds() const { return m_lamps.TotalSeconds(); }
    const QImage& WorkBitmap() const { return m_workBitmap; }
    const QImage& ClearBitmap() const { return m_clearBitmap; }

    ImageListSet* LMDImageList1() const { return m_LMDImageList1; }
    MaskedImageList* ImageList2() const { return m_ImageList2; }

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void buildMenu();
    void buildTimers();
    void makeFacesAndLamps();
    void AddLampImage(const QColor& colour);
    void loadSprites();
    void showLamp(int lamp, int image);
    QTimer* gameTimer(Timer timer) const;

    // Runs the part of a handler that can fail: a failure is shown here, where the window still
    // knows what it was doing, and goes no further (into Qt's signal delivery or the caller).
    template <class Work>
    void guarded(Work work)
    {
        try {
            work();
        } catch (const Error& e) {
            reportError(e);
        }
    }
    void reportError(const Error& error);

    // GameSessionListener
    void startGameTimer(Timer timer) override;
    void stopGameTimer(Timer timer) override;
    void playSound(const std::string& name) override;
    void showPrompt(const std::string& text) override;
    void hideAnswers() override;
    void showAnswers(Answers answers) override;
    void showGameCommands(bool playing) override;
    void enableHint(bool enabled) override;
    void showClock(const std::string& text) override;
    void showNewGame(const PictureChoice& choice, PixelPoint brushAt) override;
    void showCover() override;
    void showStep(const MotionStep& step, const PixelRect& left, PixelPoint brushAt) override;
    void showBrushTurned() override;
    void hideBrush() override;
    void repaintPlayfield() override;
    void showMessage(const std::string& message, const std::string& caption, int kind) override;

    MainWindowServices m_services;

    // playfield side
    BevelPanel* Panel1 = nullptr;
    Picture* Image5 = nullptr;
    TFlickerFreePaintBox* FlickerFreePaintBox1 = nullptr;
    TFlickerFreePaintBox* FlickerFreePaintBox2 = nullptr;
    SegmentedProgress* LMDProgress1 = nullptr;
    // right-hand column
    BackPanel* LMDBackPanel1 = nullptr;
    RoundShape* Shape1 = nullptr;
    QLabel* Label1 = nullptr;
    FacedButton* LMDMMButton1 = nullptr;
    Picture* Image1 = nullptr;
    Picture* Image2 = nullptr;
    Picture* Image3 = nullptr;
    Picture* Image4 = nullptr;
    SimpleLabel* LMDSimpleLabel1 = nullptr;
    SimpleLabel* Label5 = nullptr;
    BackPanel* LMDBackPanel3 = nullptr;
    FacedButton* Button2 = nullptr;
    FacedButton* Button3 = nullptr;
    FacedButton* Button4 = nullptr;
    // menu
    QMenuBar* MainMenu1 = nullptr;
    QAction* N12 = nullptr;
    QAction* mnuNew = nullptr;
    QAction* N9 = nullptr;
    QAction* mnuExit = nullptr;
    QAction* N2 = nullptr;
    QAction* N5 = nullptr;
    QAction* N7 = nullptr;
    // timers
    QTimer* Timer1 = nullptr;
    QTimer* Timer2 = nullptr;
    QTimer* Timer3 = nullptr;
    QTimer* Timer4 = nullptr;
    QTimer* Timer5 = nullptr;
    // image lists
    ImageListSet* m_LMDImageList1 = nullptr;
    MaskedImageList* m_ImageList2 = nullptr;

    bool m_activateAttached = true;

    // game state
    TotalTimeLamps m_lamps;
    SteadyClock m_steadyClock;
    GameSession m_session;
    std::array<QImage, 5> m_brushSprites; // [1..4]: up, left, down, right; white left out
    // null until the first game
    QImage m_workBitmap;
    QImage m_clearBitmap;
};
