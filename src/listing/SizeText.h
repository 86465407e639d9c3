// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QString>
#include <QtGlobal>

// The size column's text of a length: "N Bytes", "N.N KB" or "N.N MB", "Read-Only" for a
// negative one. Rows of one listing with equal text share one string, so a large folder
// holds a few thousand texts instead of one for every row.
class SizeTextCache {
public:
    QString Text(qint64 length);

private:
    QHash<qint64, QString> m_texts;
};
