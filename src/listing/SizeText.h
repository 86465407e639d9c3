#pragma once

#include <QHash>
#include <QString>
#include <QtGlobal>

class IFileSystem;

// The file's length in bytes from opening it; -1 when it cannot be opened for reading.
qint64 GetFileLength(IFileSystem& fileSystem, const QString& path);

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

// The size column's text of the file at path.
QString FormatSizeText(IFileSystem& fileSystem, const QString& path);
