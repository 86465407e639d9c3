// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/ISpecialFolders.h"

// The special folders of a stock device layout.
class StockSpecialFolders final : public ISpecialFolders {
public:
    QString Lookup(int id) const override;
};
