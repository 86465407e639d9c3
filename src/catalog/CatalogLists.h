// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

// The lists a catalogue build writes, as the caller keeps them (the program passes its
// process-wide lists, tests their own). Entry i is (paths[i], names[i]); an empty path is a
// separator line. subfolderPaths is the build's scratch list.
struct CatalogLists {
    QStringList& paths;
    QStringList& names;
    QStringList& subfolderPaths;
};
