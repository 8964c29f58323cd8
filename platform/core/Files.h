// The file system layer of the programs, one header per concern; include the
// one a file needs, or this one for the seven below:
// - Paths.h: paths, finding a file whatever the case of its name, names that
//   become part of a path, folders and drives;
// - CrLf.h: text with CR LF line ends;
// - FileReading.h: reading whole files, file stamps and snapshots;
// - SafeWriter.h: saving through a temporary file, batches of files, folder
//   syncs, the reasons of a failed save;
// - PutInPlaceLock.h: the lock of a folder around a data file's check and
//   its rename or removal;
// - TextFileUpdate.h: a text file saved only when it changed;
// - TemporaryFiles.h: the names of the saves' temporary files and the
//   removal of those a crash left.
// Three headers of the layer build on these and are not included here:
// include each by name where it is used.
// - FileAsRead.h: whether a file is still the one a window or list read, the
//   save and removal of a data file only over the file read, and what is
//   said of a file that could not be read;
// - FileCache.h: parsed files kept in memory while they are unchanged;
// - FileCalls.h: the system calls the readers and the safe writer share
//   (writing and copying bytes, stamps, the system's words for an error).
#pragma once

#include "platform/core/CrLf.h"
#include "platform/core/FileReading.h"
#include "platform/core/Paths.h"
#include "platform/core/PutInPlaceLock.h"
#include "platform/core/SafeWriter.h"
#include "platform/core/TemporaryFiles.h"
#include "platform/core/TextFileUpdate.h"
