// A form whose published methods record the document set's events.
#pragma once

#include "docs/TDoc.h"
#include "kit/objects/Form.h"

#include <QStringList>

// Stands in for a user's form: the component finds these slots by name, and each turns its call
// into one text in calls, so a test can compare names, arguments and order at once.
class EventForm : public Form
{
    Q_OBJECT
public:
    QStringList calls;

public slots:
    void Docs1Selection(QObject* Sender, TDoc* Doc) { record("Docs1Selection", Sender, Doc); }
    void Docs1GetData(QObject* Sender, TDoc* Doc) { record("Docs1GetData", Sender, Doc); }
    void Docs1Change(QObject* Sender, TDoc* Doc) { record("Docs1Change", Sender, Doc); }
    void Docs1Deletion(QObject* Sender, TDoc* Doc) { record("Docs1Deletion", Sender, Doc); }

private:
    void record(const char* name, QObject* sender, TDoc* doc)
    {
        // No document and a document without a title both give "-", so a recorded call does not
        // tell them apart.
        const QString title = doc && !doc->Title().isEmpty() ? doc->Title() : QStringLiteral("-");
        calls << QStringLiteral("%1(%2,%3)").arg(QLatin1String(name), sender ? sender->objectName() : QStringLiteral("-"), title);
    }
};
