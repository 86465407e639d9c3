#include "transfer/OverwriteQuestion.h"

#include "base/Questions.h"

bool AskOverwrite(IMessageBox& messageBox, const QString& subject)
{
    return AskYesNo(messageBox, QStringLiteral("Do you wish to overwrite \"") + subject + QStringLiteral("\"?"));
}
