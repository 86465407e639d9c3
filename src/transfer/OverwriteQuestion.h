#pragma once

#include <QString>

class IMessageBox;

// "Do you wish to overwrite "subject"?"; true only for Yes.
bool AskOverwrite(IMessageBox& messageBox, const QString& subject);
