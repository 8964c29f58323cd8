// The file system layer of the programs, one header per concern; include the
// one a file needs, or this one for all of them:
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
#pragma once

#include "platform/core/CrLf.h"
#include "platform/core/FileReading.h"
#include "platform/core/Paths.h"
#include "platform/core/PutInPlaceLock.h"
#include "platform/core/SafeWriter.h"
#include "platform/core/TemporaryFiles.h"
#include "platform/core/TextFileUpdate.h"
