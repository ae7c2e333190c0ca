// The main window: playfield, progress bar, the right-hand column with lamps, clock, hint and answers.
#pragma once

#include "app/MainWindowServices.h"
#include "game/GameClock.h"
#include "game/HintState.h"
#include "game/PictureDeck.h"
#include "game/Playfield.h"
#include "game/TotalTimeLamps.h"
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

class TForm1 : public Form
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
    void playSound(const char* name);

    // Game lifecycle.
    void StartCommand();
    void StartGame();
    void StartGameClock();
    // The clock label shows the whole seconds since the game started.
    void ShowGameClock();
    void PrepareGame();
    void StopGameTimers();
    void Stop();
    bool CheckWin() const;
    void Victory();
    QString ComputeScore() const;

    // Read-only views of the game for observers.
    const Playfield& field() const { return m_field; }
    const HintState& hints() const { return m_hints; }
    const PictureDeck& deck() const { return m_deck; }
    int GameSeconds() const { return m_gameSeconds; }
    int TotalSeconds() const { return m_lamps.TotalSeconds(); }
    const QImage& WorkBitmap() const { return m_workBitmap; }
    const QImage& ClearBitmap() const { return m_clearBitmap; }

    // Codes of the keys the window answers, as FormKeyDown takes them.
    static constexpr int VK_RETURN = 13;
    static constexpr int VK_ESCAPE = 27;
    static int keyCodeOf(int qtKey);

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
    void turnBrush(QPoint p, QPoint centre);
    void steerClick(QPoint p, QPoint centre);
    void steerDblClick(QPoint p, QPoint centre);
    void showLamp(int lamp, int image);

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
    Playfield m_field;
    PictureDeck m_deck;
    HintState m_hints;
    TotalTimeLamps m_lamps;
    SteadyClock m_steadyClock;
    GameClock m_gameClock;
    int m_gameSeconds = 0; // as the clock shows it
    std::array<QImage, 5> m_brushSprites; // [1..4]: up, left, down, right; white left out
    // null until the first game
    QImage m_workBitmap;
    QImage m_clearBitmap;
};
