// A form with controls, a frame, a design point and a second window under one application
// object, and a macro whose owner chain leads to the form as a document's would.
#pragma once

#include "kit/objects/ApplicationComponent.h"
#include "kit/objects/Frame.h"
#include "macro/TDesignPoint.h"
#include "macro/TMacro.h"
#include "macro/TMacroItem.h"
#include "macro/TOwnedObject.h"
#include "support/HostForms.h"

#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

// Stands where a document stands: owned by the form, holding a macro under a property name.
class MacroHolder : public TOwnedObject
{
public:
    explicit MacroHolder(Persistent* owner) : TOwnedObject(owner), macro(this) {}
    TMacro macro;
    QString namePath() const override { return QStringLiteral("Docs1.DocList[0]"); }
    QString propertyNameOf(const Collection* c) const override
    {
        return c == &macro ? QStringLiteral("MacroNext") : QString();
    }
    KIT_CLASS_NAME(MacroHolder)
};

template <class T>
T* placed(QWidget* parent, const char* name)
{
    auto* w = new T(parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

struct MacroFixture : ::testing::Test {
    ApplicationComponent app;
    HostForm form;
    Form form2;
    QWidget* panel = placed<QWidget>(form.client(), "Panel1");
    QPushButton* button = placed<QPushButton>(panel, "Button1");
    Frame* frame = placed<Frame>(form.client(), "Frame1");
    QPushButton* frameButton = placed<QPushButton>(frame, "Button1");
    QPushButton* otherButton = placed<QPushButton>(form2.client(), "Button3");
    TDesignPoint* point = new TDesignPoint(&form);
    QTimer* timer = form.addTimer(QStringLiteral("Timer1"), 100, false);
    MacroHolder holder{&form};
    TMacroItem* item = nullptr;

    MacroFixture()
    {
        form.setObjectName(QStringLiteral("Form7"));
        form2.setObjectName(QStringLiteral("Form2"));
        point->SetName(QStringLiteral("DesignPoint1"));
        app.insertForm(&form);
        app.insertForm(&form2);
        item = holder.macro.Add();
    }
};
