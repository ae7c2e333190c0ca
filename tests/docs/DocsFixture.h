// A document set Docs1 on a test form that records the list's notices as words.
#pragma once

#include "docs/TDoc.h"
#include "docs/TDocList.h"
#include "docs/TDocs.h"
#include "support/HostForms.h"

#include <QStringList>
#include <gtest/gtest.h>

class RecordingDocs : public TDocs
{
    Q_OBJECT
public:
    using TDocs::TDocs;
    QStringList notices;

    void DocInserted(TDoc* parent, TDoc* doc) override { notices << QStringLiteral("ins(%1,%2)").arg(tag(parent), tag(doc)); }
    void DocChanged(TDoc* doc) override { notices << QStringLiteral("chg(%1)").arg(tag(doc)); }
    void DocDeleted(TDoc* doc) override { notices << QStringLiteral("del(%1)").arg(tag(doc)); }
    void DocSelected(TDoc* doc) override { notices << QStringLiteral("sel(%1)").arg(tag(doc)); }

    // A document is named by its title, or "#index" while it has none.
    static QString tag(const TDoc* doc)
    {
        if (!doc)
            return QStringLiteral("-");
        const QString title = doc->Title();
        return title.isEmpty() ? QStringLiteral("#%1").arg(doc->Index()) : title;
    }
};

struct DocsFixture : ::testing::Test {
    HostForm form;
    RecordingDocs* docs = new RecordingDocs(&form);
    TDocList& list = *docs->DocList();

    DocsFixture()
    {
        form.setObjectName(QStringLiteral("Form7"));
        docs->SetName(QStringLiteral("Docs1"));
    }
    ~DocsFixture() override
    {
        list.Clear();  // while the recording part of the component is still there
    }

    // Adds documents "A" (level 0), "B" (1)... from a list of levels; notices cleared afterwards.
    void outline(std::initializer_list<int> levels)
    {
        char name = 'A';
        for (int level : levels)
            list.Add(level)->setTitle(QString(QLatin1Char(name++)));
        docs->notices.clear();
    }
    TDoc* doc(const char* title) const
    {
        for (int i = 0; i < list.Count(); ++i) {
            if (list.Items(i)->Title() == QLatin1String(title))
                return list.Items(i);
        }
        return nullptr;
    }
    QString titles() const
    {
        QStringList out;
        for (int i = 0; i < list.Count(); ++i)
            out << QString::number(list.Items(i)->Level()) + list.Items(i)->Title();
        return out.join(QLatin1Char(' '));
    }
    QString history() const
    {
        QStringList out;
        for (int i = 0; i < list.historyCount(); ++i)
            out << RecordingDocs::tag(list.historyDoc(i));
        return out.join(QLatin1Char(' '));
    }
};
