// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Whether the file system holding fd answers its look-ups through another machine or process
// (NFS, SMB/CIFS, 9p, Ceph, AFS, Coda, and any FUSE file system: sshfs, the card drivers),
// where one look-up is a round trip and many cost little more when asked at once. False when
// the file system cannot be told.
bool IsRoundTripFileSystem(int fd);
