// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// Sort keys of a listing's names for the case-blind order: four folded units of a name from a
// given place on, the first the highest, a missing unit as zero. Among names whose folded
// units before that place are alike, a lesser key means a lesser name; equal keys tell
// nothing. The names of a large folder tend to share a long beginning (File 000001.txt and so
// on), so the first keys are taken where the names start to differ.
class NameKeys {
public:
    static constexpr qsizetype kUnits = 4;

    // Where the first keys start: after the folded beginning that all the names share.
    static qsizetype SharedLength(const QStringList& names);

    static quint64 Key(const QString& name, qsizetype from);
};
