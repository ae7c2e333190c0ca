// The About window, also shown once as the start-up splash with a filling progress bar.
#pragma once

#include "kit/objects/Form.h"

class Picture;
class ProgressFill;
class PushButton;
class QTimer;
class SimpleLabel;

class TForm4 : public Form
{
    Q_OBJECT
public:
    explicit TForm4(QWidget* parent = nullptr);
    ~TForm4() override;

    // The splash: shows the window modally as it stands (fill visible, button hidden) until the
    // timer closes it. Once the splash has run its course it shows nothing, since the window
    // could then not be closed at all.
    void showSplash();
    // The About window: hides the fill, shows "ОК" and stays modal until "ОК" is pressed.
    void showAbout();

public slots:
    void Timer1Timer(QObject* Sender);
    void LMDButton1Click(QObject* Sender);

public:
    // Timer ticks so far; above 10 the splash is over.
    int splashTicks() const { return SplashTicks; }
    bool splashOver() const { return SplashTicks > SplashSteps; }

    static constexpr int SplashSteps = 10;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildControls();

    Picture* Image1 = nullptr;
    SimpleLabel* LMDSimpleLabel1 = nullptr;
    SimpleLabel* LMDSimpleLabel2 = nullptr;
    SimpleLabel* LMDSimpleLabel3 = nullptr;
    SimpleLabel* LMDSimpleLabel4 = nullptr;
    ProgressFill* LMDProgressFill1 = nullptr;
    PushButton* LMDButton1 = nullptr;
    QTimer* Timer1 = nullptr;
    int SplashTicks = 0;
};
