#pragma once

#include <QString>

struct FileIdentity;
struct TransferServices;

// Deletes the source of a move once its copy is whole, with the read-only question, and only
// while its name still names the file copied: a version saved over it meanwhile stays where
// it is, and the person is told. What else the delete says is not looked at.
void DeleteMovedSource(const TransferServices& services, const QString& source, const FileIdentity& copied);
