#pragma once

#include <QString>
#include <QStringList>

// Sort keys of a listing's names for the case-blind order: four folded units of each name after
// the beginning that all the names share, the first the highest, a missing unit as zero. A
// lesser key means a lesser name; equal keys tell nothing. The names of a large folder tend
// to share a long beginning (File 000001.txt and so on), so the key is where they differ.
class NameKeys {
public:
    explicit NameKeys(const QStringList& names);

    // For one of the names given.
    quint64 Key(const QString& name) const;

private:
    qsizetype m_shared = 0;
};
