// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QString>
#include <QtGlobal>

#include <vector>

// The size column's text of a length: "N Bytes", "N.N KB" or "N.N MB", "Read-Only" for a
// negative one, with the decimal point of the user's locale ("9,4 KB" in German). Rows of one
// listing with equal text share one string, so a large folder holds a few thousand texts
// instead of one for every row.
class SizeTextCache {
public:
    SizeTextCache();
    QString Text(qint64 length);

private:
    QString m_decimalPoint;
    // Byte and kilobyte texts by their value, most of a folder's, found without a hash.
    std::vector<QString> m_small;
    QHash<qint64, QString> m_megabytes;
};

// The size column's text of one length, for wherever else a file's size is shown.
QString SizeText(qint64 length);
