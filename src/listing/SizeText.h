#pragma once

#include <QHash>
#include <QString>
#include <QtGlobal>

// "N Bytes", "N.N KB" or "N.N MB" for a length, "Read-Only" for a negative one.
QString FormatLengthText(qint64 length);

// FormatLengthText for the rows of one listing: rows of equal text share one string, so a
// large folder holds a few thousand texts instead of one for every row.
class SizeTextCache {
public:
    QString Text(qint64 length);

private:
    QHash<qint64, QString> m_texts;
};
