// The message window: a system icon, a centred message fitted to its longest line, "Продолжить".
#pragma once

#include "kit/objects/Form.h"

class FacedButton;
class MaskedImageList;
class Picture;
class SimpleLabel;

class TForm8 : public Form
{
    Q_OBJECT
public:
    explicit TForm8(QWidget* parent = nullptr);
    ~TForm8() override;

    // The main window's drawn faces (face 0 up, face 1 down); not owned.
    void setButtonFaces(MaskedImageList* faces);

    // Fills the window and shows it modally; returns once it has been closed.
    // Lines of AMessage are separated by CR LF; AKind is 16, 32, 48 or 64 for an icon, else none.
    void InitializeAndShow(const QString& AMessage, const QString& ACaption, int AKind);

public slots:
    void LMDMMButton1Click(QObject* Sender);

public:
    void FormKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);

    // The longest line of a message followed by two spaces; the character after each CR is
    // taken as its LF and skipped; of equally long lines the first one wins.
    static QString longestLine(const QString& AMessage);

    struct Widths {
        int label;
        int client;
    };
    // Label and client widths for a longest line textWidth pixels wide, so that the outer
    // width (client plus frameWidth) is at most maxOuterWidth.
    static Widths fitWidths(int textWidth, int frameWidth, int maxOuterWidth = 800);

    // Frame width as last reported by the window system; before the window has a frame, the
    // main window's; 0 while neither is known.
    int frameWidth() const;

    static constexpr int ClientHeight = 111;

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void applyWidths();
    void setIcon(int AKind);

    FacedButton* LMDMMButton1 = nullptr;
    SimpleLabel* LMDSimpleLabel1 = nullptr;
    Picture* Image1 = nullptr;
    int m_textWidth = 0;
    int m_fittedFrame = 0;
};
