// A shown, active top-level window with a recording child that has the focus and the pointer
// outside it. Input is sent through the window system layer (QTest on the QWindow), the way
// queued input arrives.
#pragma once

#include <gtest/gtest.h>

#include <QPoint>

#include <memory>

class QWidget;
class QWindow;
class RecordingWidget;

class InputWindowFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    QWindow* window() const;
    // Moves the pointer onto the child, so that a click there brings no move of its own.
    void hoverChild() const;
    // A point inside the child, in window coordinates.
    QPoint childPoint() const;

    std::unique_ptr<QWidget> m_top;
    RecordingWidget* m_child = nullptr;  // owned by m_top
};
