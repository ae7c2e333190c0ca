// Running a dialog modally: placed over the window it belongs to, ended by its deletion as by
// its closing.
#include "dialogs/ModalDialog.h"
#include "kit/objects/Form.h"

#include <QPointer>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

class ModalDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        main.setClientSize(400, 300);
        main.move(250, 120);
        main.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    }

    Form main;
};

TEST_F(ModalDialogTest, ADialogDeletedWhileUpEndsTheRunAndIsNotTouchedAfter)
{
    QPointer<Form> dialog = new Form(&main);
    dialog->setClientSize(100, 50);
    bool wasUp = false;
    bool hadTheKeyboard = false;
    QTimer::singleShot(50, &main, [&] {
        wasUp = dialog && dialog->isShowingModal();
        dialog->activateWindow();
        hadTheKeyboard = QTest::qWaitForWindowActive(dialog);
        delete dialog.data();
    });
    ModalDialog::exec(*dialog, ModalDialog::Placement::CentredOverMainWindow);
    EXPECT_TRUE(wasUp);
    EXPECT_TRUE(hadTheKeyboard);
    EXPECT_TRUE(dialog.isNull());
    EXPECT_TRUE(main.isVisible());
}

TEST_F(ModalDialogTest, PlacesTheDialogAsAsked)
{
    struct Case {
        const char* name;
        ModalDialog::Placement placement;
        bool centred;
    };
    const Case cases[] = {
        {"centred", ModalDialog::Placement::CentredOverMainWindow, true},
        {"as placed", ModalDialog::Placement::AsPlaced, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Form dialog(&main);
        dialog.setClientSize(120, 60);
        dialog.move(10, 20);
        QRect shownAt;
        bool modal = false;
        QTimer::singleShot(50, &dialog, [&] {
            shownAt = dialog.frameGeometry();
            modal = dialog.isShowingModal();
            dialog.close();
        });
        ModalDialog::exec(dialog, c.placement);
        EXPECT_TRUE(modal);
        EXPECT_FALSE(dialog.isVisible());
        if (c.centred) {
            EXPECT_LE(std::abs(shownAt.center().x() - main.frameGeometry().center().x()), 1);
            EXPECT_LE(std::abs(shownAt.center().y() - main.frameGeometry().center().y()), 1);
        } else {
            EXPECT_EQ(shownAt.topLeft(), QPoint(10, 20));
        }
    }
}

} // namespace
