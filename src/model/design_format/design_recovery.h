#pragma once

#include <QString>
#include <QStringList>

class COrvikMultiDoc;

// Bringing back work that a crash would otherwise lose: the autosave copy
// beside a design's file, and the copies of designs that were never saved,
// kept in a folder of the user's own.

// Whether the design at designPath has an autosave copy written after the
// file itself.
bool AutosaveIsNewer(const QString& designPath);
// Loads the autosave copy of the design at designPath into design. The
// design then belongs to designPath and is modified: the file itself stays
// as it is until the user saves. A damaged copy read in part stays a
// recovered copy without a path (see LoadDesignFile).
bool LoadAutosaveCopy(COrvikMultiDoc& design, const QString& designPath);
// Removes the autosave copy of the design at designPath, if any.
void RemoveAutosaveCopy(const QString& designPath);

// The folder of the copies of unsaved designs, created on demand.
QString RecoveryFolder();
// Writes the copy of an unsaved design under `key` (a name unique to this
// process and window), leaving its modified flag as it is.
bool WriteRecoveryCopy(COrvikMultiDoc& design, const QString& key);
void RemoveRecoveryCopy(const QString& key);
// The copies that no running process of the program keeps: those a crashed
// session left behind.
QStringList OrphanedRecoveryCopies();
// The key of a copy for this process and a number of its own.
QString RecoveryKey(int number);
