// Named items, each a list of masked images of one size (button faces and the like).
#pragma once

#include <QObject>
#include <QString>
#include <vector>

class MaskedImageList;

class ImageListSet : public QObject
{
    Q_OBJECT
public:
    explicit ImageListSet(QObject* parent = nullptr);

    // Adds an empty item; the set owns it.
    MaskedImageList* addItem(const QString& description, int width, int height);
    MaskedImageList* item(int index) const;
    MaskedImageList* item(const QString& description) const;
    int count() const { return int(m_items.size()); }

private:
    std::vector<MaskedImageList*> m_items;
};
