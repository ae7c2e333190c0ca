// Names a published method of the form that takes the sender: void Method(QObject* Sender).
#pragma once

#include "macro/TMethodContainer.h"

class TNotifyContainer : public TMethodContainer
{
public:
    explicit TNotifyContainer(Persistent* owner);
    ~TNotifyContainer() override;

    // The signature of a notify handler.
    static PublishedMethods::MethodParameters TNotifyEvent();
    KIT_CLASS_NAME(TNotifyContainer)
};
