// A panel that owns the controls placed in it: they are found by name through the frame.
#pragma once

#include "kit/objects/Persistent.h"

#include <QWidget>

class Frame : public QWidget, public Persistent
{
    Q_OBJECT
public:
    explicit Frame(QWidget* parent = nullptr);
    ~Frame() override;

    QString className() const override;
    QString namePath() const override;
    Persistent* GetOwner() const override;
};
