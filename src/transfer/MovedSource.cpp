#include "transfer/MovedSource.h"

#include "base/Questions.h"
#include "fileops/RemoveFileConfirmed.h"
#include "platform/IFileSystem.h"
#include "transfer/TransferServices.h"

#include <QCoreApplication>

void DeleteMovedSource(const TransferServices& services, const QString& source, const FileIdentity& copied)
{
    const Expected<RemoveResult> removed =
        RemoveFileConfirmed(services.fileSystem, services.messageBox, source, copied);
    if (!removed && removed.error().kind == ErrorKind::Changed)
        TellFailure(services.messageBox, QCoreApplication::translate("Message", "\"%1\" was changed during the move and stays where it "
                                                              "was; the copy holds its earlier version.")
                                             .arg(source.mid(source.lastIndexOf(u'\\') + 1)));
}
